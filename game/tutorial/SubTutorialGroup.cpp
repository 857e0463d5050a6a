#include "game/tutorial/SubTutorialGroup.h"

#include <string>

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "game/tutorial/SubTutorial.h"
#include "game/tutorial/TutorialSceneInstance.h"

namespace game {

TutorialSceneInstance* SubTutorialGroup::TutorialScene() const { return _tutorialSceneInstance.Get(); }

void SubTutorialGroup::SetTutorialScene(TutorialSceneInstance* scene) { _tutorialSceneInstance = scene; }

void SubTutorialGroup::WireSteps() {
    for (const auto& step : _subTutorials)
        if (step) step->SetTutorialGroupParent(this);
}

void SubTutorialGroup::ShowGroupTutorial(int startingIndex) {
    WireSteps();
    _currSubTutorial = startingIndex;
    if (startingIndex < 0 || startingIndex >= static_cast<int>(_subTutorials.size())) return;
    ShowCurrent();
    GetEntity().SetActivated(true);
}

void SubTutorialGroup::OnSubTutorialCompleted() {
    ++_currSubTutorial;
    if (_currSubTutorial >= 0 && _currSubTutorial < static_cast<int>(_subTutorials.size())) {
        ShowCurrent();
        return;
    }
    engine::Log::Info("tutorial: " + GetEntity().Name() + " done");
    GetEntity().SetActivated(false);
}

void SubTutorialGroup::ShowCurrent() {
    SubTutorial* step = _subTutorials[static_cast<size_t>(_currSubTutorial)].Get();
    engine::Log::Info("tutorial: step " + std::to_string(_currSubTutorial + 1) + " of " +
                      std::to_string(_subTutorials.size()) + ": " + (step ? step->GetEntity().Name() : "none"));
    if (step) step->ShowSubTutorial();
}

}  // namespace game
