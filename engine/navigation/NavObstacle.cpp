/*
 * Enters the component in its world's navigation, if there is one, and takes it out again.
 */
#include "engine/navigation/NavObstacle.h"

#include "engine/navigation/NavigationWorld.h"

namespace engine {

void NavObstacle::OnEnable() {
    if (NavigationWorld* navigation = Navigation(GetWorld())) navigation->Add(*this);
}

void NavObstacle::OnDisable() {
    if (NavigationWorld* navigation = Navigation(GetWorld())) navigation->Remove(*this);
}

void NavObstacle::Reshape() {
    if (!IsRunning()) return;
    // Leaving and entering again applies the new size.
    OnDisable();
    OnEnable();
}

}  // namespace engine
