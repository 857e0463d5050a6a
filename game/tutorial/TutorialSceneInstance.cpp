#include "game/tutorial/TutorialSceneInstance.h"

#include "game/core/BattleView.h"
#include "game/tutorial/SubTutorialGroup.h"

namespace game {

void TutorialSceneInstance::WireGroups() {
    for (const auto& group : _subTutorialGroups) {
        if (!group) continue;
        group->SetTutorialScene(this);
        group->WireSteps();
    }
}

void TutorialSceneInstance::ShowTutorialGroup(int startingIndex, int startingGroupIndex) {
    if (startingIndex < 0 || startingIndex >= static_cast<int>(_subTutorialGroups.size())) return;
    WireGroups();
    if (SubTutorialGroup* group = _subTutorialGroups[static_cast<size_t>(startingIndex)].Get())
        group->ShowGroupTutorial(startingGroupIndex);
}

void TutorialSceneInstance::OnStart() {
    WireGroups();
    const BattleView* battle = BattleView::Current();
    if (!battle || !battle->OpensTutorial()) return;
    ShowTutorialGroup(0, 0);
}

}  // namespace game
