#include "game/menus/TutorialSceneInstance.h"

#include "engine/scene/Log.h"
#include "game/battle/BattleSystem.h"
#include "game/menus/SubTutorialGroup.h"

namespace game {

void TutorialSceneInstance::WireGroups() {
    for (const auto& group : _subTutorialGroups) {
        if (!group) continue;
        group->SetTutorialScene(this);
        group->WireSteps();
    }
}

void TutorialSceneInstance::ShowTutorialGroup(int startingIndex, int startingGroupIndex) {
    // startingIndex picks the group and startingGroupIndex the step in it, so (1, 2) opens the
    // second group at its third step.
    if (startingIndex < 0 || startingIndex >= static_cast<int>(_subTutorialGroups.size())) return;
    WireGroups();
    if (SubTutorialGroup* group = _subTutorialGroups[static_cast<size_t>(startingIndex)].Get())
        group->ShowGroupTutorial(startingGroupIndex);
}

void TutorialSceneInstance::OnStart() {
    WireGroups();
    const BattleSystem* battle = BattleSystem::Instance();
    if (!battle || !battle->OpensTutorial()) return;
    engine::Log::Info("tutorial: opened on the first campaign level");
    ShowTutorialGroup(0, 0);
}

}  // namespace game
