#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::render {

// A mesh made of rigid parts that ride on a skeleton's bones: every frame, part i is posed at
// bone i's world pose times the part's offset from it (its local pose as authored). Binding
// the skin to another skeleton is replacing its bones (see the unit's clothing); a part whose
// bone is none stays where it is. A skin may list bones and no parts: it then only names a
// skeleton for others to bind to.
class Skin : public Component {
public:
    RAGTAG_COMPONENT(Skin)

    std::vector<Ref<Entity>> bones;
    std::vector<Ref<Entity>> parts;  // parallel to bones

    void OnStart() override;
    void OnFrame() override;

private:
    struct Offset {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::vector<Offset> offsets;  // each part's authored local pose, taken as its offset from its bone
};

}  // namespace engine::render
