#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/SceneInstance.h"

namespace game {

class SubTutorialGroup;

// The scene's tutorial: owns its groups of steps and starts one. In a battle scene it opens
// its first group by itself when the battle is the first campaign level (see OnStart).
class TutorialSceneInstance : public SceneInstance<TutorialSceneInstance> {
public:
    RAGTAG_COMPONENT(TutorialSceneInstance)

    std::vector<engine::Ref<SubTutorialGroup>> _subTutorialGroups;

    // Starts group `startingIndex` at its step `startingGroupIndex`; an index that names no
    // group does nothing.
    void ShowTutorialGroup(int startingIndex = 0, int startingGroupIndex = 0);
    // Makes this the owner of every group and each group the parent of its steps.
    void WireGroups();

    // Wires the groups; then, when the scene's battle opens the tutorial (the first campaign
    // level), starts group 0 at step 0. Once per scene: a replayed round leaves the tutorial
    // where it stands.
    void OnStart() override;
};

}  // namespace game
