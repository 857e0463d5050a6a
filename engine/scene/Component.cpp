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

void Component::KeepSubscription(Subscription subscription) {
    // Those of events already gone are dropped, so a component that re-wires short-lived
    // buttons (a list rebuilt every round) does not pile them up.
    std::erase_if(kept, [](const Subscription& s) { return !s.IsActive(); });
    kept.push_back(std::move(subscription));
}

}  // namespace engine
