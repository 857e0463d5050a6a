#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The operations a screen's buttons may name in content, by name. The screen's controller (the
// battle, the main menu) adds its own at start; any other component of the scene may add more.
// An action belongs to the component that added it and is gone once that component is.
class ButtonActions {
public:
    // Runs with the button's `index` (ignored by actions that take none).
    using Action = std::function<void(int index)>;

    // Adds or replaces the action `name`, owned by `owner`.
    void Add(std::string name, engine::Component& owner, Action action);
    // Runs the action `name` with `index`; false when there is none of that name (or its owner
    // is gone).
    bool Run(std::string_view name, int index) const;
    bool Has(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        engine::Ref<engine::Component> owner;
        Action action;
    };
    const Entry* Find(std::string_view name) const;

    std::vector<Entry> entries;
};

}  // namespace game
