#include "game/tutorial/RegisterTutorialComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Entity.h"
#include "engine/ui/UiButton.h"
#include "game/tutorial/SubTutorial.h"
#include "game/tutorial/SubTutorial3.h"
#include "game/tutorial/SubTutorial5.h"
#include "game/tutorial/SubTutorialButtonSubscribe.h"
#include "game/tutorial/SubTutorialCompleteButton.h"
#include "game/tutorial/SubTutorialGroup.h"
#include "game/tutorial/TutorialEvent.h"
#include "game/tutorial/TutorialSceneInstance.h"

namespace game {

void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
    // The steps, their authored events, groups and the scene's instance.
    registry.RegisterStruct<TutorialTween>("TutorialTween")
        .Field("target", &TutorialTween::target)
        .Field("animation", &TutorialTween::animation);
    registry.RegisterStruct<TutorialEvent>("TutorialEvent")
        .Field("deactivate", &TutorialEvent::deactivate)
        .Field("activate", &TutorialEvent::activate)
        .Field("animate", &TutorialEvent::animate);
    registry.Register<SubTutorial>()
        .Field("onShowSubTutorial", &SubTutorial::onShowSubTutorial)
        .Field("onSubTutorialCompleted", &SubTutorial::onSubTutorialCompleted)
        .Field("onSubTutorialCompletedDelayed", &SubTutorial::onSubTutorialCompletedDelayed)
        .Field("_subTutorialCompletedDelay", &SubTutorial::_subTutorialCompletedDelay);
    registry.RegisterDerived<SubTutorialButtonSubscribe, SubTutorial>().Field("_unitButton",
                                                                              &SubTutorialButtonSubscribe::_unitButton);
    registry.RegisterDerived<SubTutorial3, SubTutorial>();
    registry.RegisterDerived<SubTutorial5, SubTutorial>();
    registry.Register<SubTutorialCompleteButton>().Field("_subTutorial", &SubTutorialCompleteButton::_subTutorial);
    registry.Register<SubTutorialGroup>().Field("_subTutorials", &SubTutorialGroup::_subTutorials);
    registry.Register<TutorialSceneInstance>().Field("_subTutorialGroups", &TutorialSceneInstance::_subTutorialGroups);
}

}  // namespace game
