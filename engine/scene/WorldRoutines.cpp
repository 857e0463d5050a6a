// The routine scheduler: coroutines owned by components, resumed at the end of each frame.
#include <algorithm>

#include "engine/scene/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Frame-time comparisons forgive rounding, so a 0.05 s wait over three 1/60 s frames is due.
constexpr double TIME_TOLERANCE = 1e-6;
}  // namespace

RoutineId World::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    if (owner.IsDestroyed() || !owner.GetEntity().IsActiveInTree()) {
        Log::Warning("routine not started: \"" + owner.GetEntity().Name() + "\" is inactive or being destroyed");
        handle.destroy();
        return 0;
    }
    const RoutineId id = nextRoutineId++;
    routines.push_back({id, Ref<Component>(&owner), handle});
    owner.routineIds.push_back(id);
    Resume(routines.size() - 1);
    return id;
}

World::RoutineEntry* World::FindRoutine(RoutineId id) {
    // Ids grow with every start and the list keeps its order when it is compacted.
    const auto it = std::lower_bound(routines.begin(), routines.end(), id,
                                     [](const RoutineEntry& entry, RoutineId value) { return entry.id < value; });
    return it != routines.end() && it->id == id ? &*it : nullptr;
}

void World::ForgetRoutine(RoutineEntry& entry) {
    if (Component* owner = entry.owner.Get()) std::erase(owner->routineIds, entry.id);
    entry.handle = {};
}

bool World::Resume(size_t index) {
    const RoutineId id = routines[index].id;
    Routine::Handle handle = routines[index].handle;
    auto& promise = handle.promise();
    promise.now = time.time;
    // Between frames the coming frame counts as the next one; inside a frame, the one after it.
    promise.nextFrame = inFrame ? time.frameCount + 1 : time.frameCount;
    promise.wait = Routine::promise_type::Wait::None;

    running.push_back(id);
    handle.resume();
    running.pop_back();

    const bool stopped = std::erase(stoppedWhileRunning, id) > 0;
    if (handle.done() || stopped) {
        // The vector may have grown while the routine ran; find the entry again.
        if (RoutineEntry* entry = FindRoutine(id)) ForgetRoutine(*entry);
        handle.destroy();
        return true;
    }
    return false;
}

void World::StopRoutine(RoutineId id) {
    if (id == 0) return;
    if (std::find(running.begin(), running.end(), id) != running.end()) {
        // Its frame is on the stack; it is destroyed when it next suspends.
        stoppedWhileRunning.push_back(id);
        return;
    }
    if (RoutineEntry* entry = FindRoutine(id); entry && entry->handle) {
        const Routine::Handle handle = entry->handle;
        ForgetRoutine(*entry);
        handle.destroy();
    }
}

void World::StopRoutinesOf(const Component& owner) {
    if (owner.routineIds.empty()) return;
    // A copy: stopping a routine takes it off the owner's list.
    const std::vector<RoutineId> ids = owner.routineIds;
    for (RoutineId id : ids) StopRoutine(id);
}

void World::ResumeRoutines() {
    using Wait = Routine::promise_type::Wait;
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        if (!routines[i].handle) continue;
        Component* owner = routines[i].owner.Get();
        if (!owner || owner->IsDestroyed() || !owner->GetEntity().IsActiveInTree()) {
            StopRoutine(routines[i].id);
            continue;
        }
        auto& promise = routines[i].handle.promise();
        if (time.frameCount < promise.earliestFrame && promise.wait != Wait::None) continue;
        bool due = true;
        if (promise.wait == Wait::Seconds) due = time.time + TIME_TOLERANCE >= promise.resumeAt;
        if (promise.wait == Wait::Until) due = promise.condition && promise.condition();
        if (due) Resume(i);
    }
    std::erase_if(routines, [](const RoutineEntry& entry) { return !entry.handle; });
}

}  // namespace engine
