#pragma once
// Stand-in until the animator lands on this branch (replaced at the merge).
#include <map>
#include <string>
#include <string_view>
#include "engine/scene/Component.h"
namespace engine {
class Animator : public Component {
public:
    RAGTAG_COMPONENT(Animator)
    void SetFlag(std::string_view name, bool value) { flags[std::string(name)] = value; }
    bool Flag(std::string_view name) const {
        auto it = flags.find(std::string(name));
        return it != flags.end() && it->second;
    }
    void Cue(std::string_view) {}
private:
    std::map<std::string, bool> flags;
};
}  // namespace engine
