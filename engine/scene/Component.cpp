/*
 * Turns a change of a component's enabled flag into calls on its entity's world, and forwards
 * routine calls there, passing the component itself where the world must know whose routine it is.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

World& Component::GetWorld() const { return entity->GetWorld(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    if (entity) ++entity->GetWorld().hierarchyRevision;
    enabled = value;
    // Before creation, during destruction or on an inactive entity only the flag changes, and no
    // OnEnable or OnDisable follows from this call.
    if (!created || destroyRequested || !entity->IsActiveInTree()) return;
    if (value)
        entity->GetWorld().EnableComponent(*this);
    else
        entity->GetWorld().DisableComponent(*this);
}

bool Component::IsRunning() const { return live && !destroyRequested && entity->IsActiveInTree(); }

RoutineId Component::StartRoutine(Routine routine) { return GetWorld().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { GetWorld().StopRoutine(id); }
void Component::StopAllRoutines() { GetWorld().StopRoutinesOf(*this); }

}  // namespace engine
