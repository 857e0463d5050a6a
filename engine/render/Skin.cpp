/*
 * Poses rigid parts on bones: OnStart records each part's local pose as its offset, and OnFrame
 * applies it to the bone's world pose.
 */
#include "engine/render/Skin.h"

#include <algorithm>

#include "engine/scene/Entity.h"

namespace engine::render {

void Skin::OnStart() {
    offsets.clear();
    for (const Ref<Entity>& part : parts)
        offsets.push_back(part ? Offset{part->LocalPosition(), part->LocalRotation()} : Offset{});
}

void Skin::OnFrame() {
    // The shortest list wins, so parts added after OnStart have no offset and are not posed.
    const size_t count = std::min({bones.size(), parts.size(), offsets.size()});
    for (size_t i = 0; i < count; ++i) {
        Entity* bone = bones[i].Get();
        Entity* part = parts[i].Get();
        if (!bone || !part) continue;
        const glm::quat rotation = bone->WorldRotation();
        part->SetWorldPose(bone->WorldPosition() + rotation * offsets[i].position, rotation * offsets[i].rotation);
    }
}

}  // namespace engine::render
