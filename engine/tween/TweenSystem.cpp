#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/scene/EulerAngles.h"
#include "engine/tween/TweenTrack.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// Frame times are sums of floats; a run this close to its end counts as ended, so ten frames
// of 0.1 s end a 1 s tween in the tenth frame.
constexpr double TIME_EPSILON = 1e-6;

// Exactly `from` at k = 0 and exactly `to` at k = 1.
template <class T>
T Lerp(const T& from, const T& to, float k) {
    return from * (1.0f - k) + to * k;
}

// An entity property: `read` gives the start value, `write` puts a value on the entity.
template <class T, class Read, class Write>
class PropertyTrack final : public TweenTrack {
public:
    PropertyTrack(const T& target, Read read, Write write) : target(target), read(read), write(write) {}
    void Begin(Entity* owner) override {
        if (owner) from = read(*owner);
    }
    void Step(Entity* owner, float k) override {
        if (owner) write(*owner, Lerp(from, target, k));
    }

private:
    T from{};
    T target;
    Read read;
    Write write;
};

template <class T, class Read, class Write>
std::unique_ptr<TweenTrack> Property(const T& target, Read read, Write write) {
    return std::make_unique<PropertyTrack<T, Read, Write>>(target, read, write);
}

// A plain value handed to an action at each step.
template <class T>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(const T& from, const T& to, std::function<void(const T&)> onStep)
        : from(from), to(to), onStep(std::move(onStep)) {}
    void Step(Entity*, float k) override {
        if (onStep) onStep(Lerp(from, to, k));
    }

private:
    T from;
    T to;
    std::function<void(const T&)> onStep;
};

// Every UiGraphic of the entity, each faded from its own alpha.
class GraphicFadeTrack final : public TweenTrack {
public:
    explicit GraphicFadeTrack(float target) : target(target) {}
    void Begin(Entity* owner) override {
        if (!owner) return;
        for (ui::UiGraphic* g : owner->GetComponents<ui::UiGraphic>()) graphics.push_back({g, g->color.a});
    }
    void Step(Entity*, float k) override {
        for (const auto& [graphic, from] : graphics)
            if (ui::UiGraphic* g = graphic.Get()) g->color.a = std::clamp(Lerp(from, target, k), 0.0f, 1.0f);
    }

private:
    struct Faded {
        Ref<ui::UiGraphic> graphic;
        float from;
    };
    float target;
    std::vector<Faded> graphics;
};

glm::vec3 WorldEuler(const Entity& e) { return EulerDegreesFromQuat(e.WorldRotation()); }

}  // namespace

TweenSystem::TweenSystem(World& world) : world(world) {}
TweenSystem::~TweenSystem() = default;

TweenSystem& Tweens(World& world) {
    if (TweenSystem* system = world.GetSystem<TweenSystem>()) return *system;
    return *world.AddSystem(std::make_unique<TweenSystem>(world));
}

Tween TweenSystem::Add(Entity* owner, float seconds, std::unique_ptr<TweenTrack> track) {
    auto record = std::make_unique<Record>();
    record->id = nextId++;
    record->owner = owner;
    record->owned = owner != nullptr;
    record->track = std::move(track);
    record->duration = std::max(0.0, static_cast<double>(seconds));
    byId[record->id] = record.get();
    records.push_back(std::move(record));
    return Tween(this, records.back()->id);
}

Tween TweenSystem::MoveLocalY(Entity& entity, float y, float seconds) {
    return Add(&entity, seconds,
               Property(
                   y, [](const Entity& e) { return e.LocalPosition().y; },
                   [](Entity& e, float v) {
                       glm::vec3 p = e.LocalPosition();
                       p.y = v;
                       e.SetLocalPosition(p);
                   }));
}

Tween TweenSystem::MoveLocal(Entity& entity, const glm::vec3& position, float seconds) {
    return Add(&entity, seconds,
               Property(
                   position, [](const Entity& e) { return e.LocalPosition(); },
                   [](Entity& e, const glm::vec3& v) { e.SetLocalPosition(v); }));
}

Tween TweenSystem::MoveWorld(Entity& entity, const glm::vec3& position, float seconds) {
    return Add(&entity, seconds,
               Property(
                   position, [](const Entity& e) { return e.WorldPosition(); },
                   [](Entity& e, const glm::vec3& v) { e.SetWorldPosition(v); }));
}

Tween TweenSystem::MoveWorldY(Entity& entity, float y, float seconds) {
    return Add(&entity, seconds,
               Property(
                   y, [](const Entity& e) { return e.WorldPosition().y; },
                   [](Entity& e, float v) {
                       glm::vec3 p = e.WorldPosition();
                       p.y = v;
                       e.SetWorldPosition(p);
                   }));
}

Tween TweenSystem::MoveAnchored(Entity& entity, const glm::vec3& position, float seconds) {
    return Add(&entity, seconds,
               Property(
                   position,
                   [](const Entity& e) {
                       const ui::UiRect* rect = e.GetComponent<ui::UiRect>();
                       return rect ? glm::vec3(rect->anchorOffset, e.LocalPosition().z) : glm::vec3(0.0f);
                   },
                   [](Entity& e, const glm::vec3& v) {
                       ui::UiRect* rect = e.GetComponent<ui::UiRect>();
                       if (!rect) return;
                       rect->anchorOffset = glm::vec2(v);
                       e.SetLocalPosition({e.LocalPosition().x, e.LocalPosition().y, v.z});
                   }));
}

Tween TweenSystem::ScaleTo(Entity& entity, const glm::vec3& scale, float seconds) {
    return Add(&entity, seconds,
               Property(
                   scale, [](const Entity& e) { return e.LocalScale(); },
                   [](Entity& e, const glm::vec3& v) { e.SetLocalScale(v); }));
}

Tween TweenSystem::RotateTo(Entity& entity, const glm::vec3& eulerDegrees, float seconds) {
    return Add(&entity, seconds, Property(eulerDegrees, WorldEuler, [](Entity& e, const glm::vec3& v) {
        e.SetWorldRotation(QuatFromEulerDegrees(v));
    }));
}

Tween TweenSystem::RotateYTo(Entity& entity, float degrees, float seconds) {
    // The start angles are kept whole so x and z stay put while y turns.
    class YawTrack final : public TweenTrack {
    public:
        explicit YawTrack(float target) : target(target) {}
        void Begin(Entity* owner) override {
            if (owner) start = WorldEuler(*owner);
        }
        void Step(Entity* owner, float k) override {
            if (!owner) return;
            owner->SetWorldRotation(QuatFromEulerDegrees({start.x, Lerp(start.y, target, k), start.z}));
        }

    private:
        glm::vec3 start{0.0f};
        float target;
    };
    return Add(&entity, seconds, std::make_unique<YawTrack>(degrees));
}

Tween TweenSystem::FadeGraphic(Entity& entity, float alpha, float seconds) {
    return Add(&entity, seconds, std::make_unique<GraphicFadeTrack>(alpha));
}

Tween TweenSystem::FadeGroup(Entity& entity, float alpha, float seconds) {
    return Add(&entity, seconds,
               Property(
                   alpha,
                   [](const Entity& e) {
                       const ui::UiCanvasGroup* group = e.GetComponent<ui::UiCanvasGroup>();
                       return group ? group->alpha : 0.0f;
                   },
                   [](Entity& e, float v) {
                       if (ui::UiCanvasGroup* group = e.GetComponent<ui::UiCanvasGroup>())
                           group->alpha = std::clamp(v, 0.0f, 1.0f);
                   }));
}

Tween TweenSystem::ValueFloat(Entity* owner, float from, float to, float seconds, std::function<void(float)> onStep) {
    // ValueTrack hands values by const reference; float steps take them by value.
    auto step = [onStep = std::move(onStep)](const float& v) {
        if (onStep) onStep(v);
    };
    return Add(owner, seconds, std::make_unique<ValueTrack<float>>(from, to, step));
}

Tween TweenSystem::ValueVec3(Entity* owner, const glm::vec3& from, const glm::vec3& to, float seconds,
                             std::function<void(const glm::vec3&)> onStep) {
    return Add(owner, seconds, std::make_unique<ValueTrack<glm::vec3>>(from, to, std::move(onStep)));
}

Tween TweenSystem::ValueColor(Entity* owner, const glm::vec4& from, const glm::vec4& to, float seconds,
                              std::function<void(const glm::vec4&)> onStep) {
    return Add(owner, seconds, std::make_unique<ValueTrack<glm::vec4>>(from, to, std::move(onStep)));
}

Tween TweenSystem::DelayedCall(Entity* owner, float seconds, std::function<void()> action) {
    Tween tween = Add(owner, seconds, std::make_unique<TweenTrack>());
    tween.SetOnComplete(std::move(action));
    return tween;
}

TweenSystem::Record* TweenSystem::Find(int id) const {
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

void TweenSystem::End(Record& record) {
    record.ended = true;
    byId.erase(record.id);
}

void TweenSystem::CancelOwnedBy(const Entity& owner, bool runCompletion) {
    // Each completion with the component it belongs to (none when unbound): one run earlier
    // may destroy the owner of a later one.
    std::vector<std::pair<std::function<void()>, std::optional<Ref<Component>>>> completions;
    for (const auto& record : records) {
        if (record->ended || !record->owned || record->owner.Get() != &owner) continue;
        End(*record);
        if (!runCompletion || !record->CompletionMayRun()) continue;
        std::optional<Ref<Component>> bound;
        if (record->callbackBound) bound = record->callbackOwner;
        completions.emplace_back(std::move(record->onComplete), std::move(bound));
    }
    for (const auto& [action, bound] : completions)
        if (!bound || bound->IsAlive()) action();
}

void TweenSystem::Cancel(int id, bool runCompletion) {
    Record* record = Find(id);
    if (!record) return;
    End(*record);
    if (!runCompletion || !record->CompletionMayRun()) return;
    const std::function<void()> action = std::move(record->onComplete);
    action();
}

bool TweenSystem::IsTweening(const Entity& owner) const {
    return std::any_of(records.begin(), records.end(), [&](const auto& record) {
        return !record->ended && record->owned && record->owner.Get() == &owner;
    });
}

bool TweenSystem::IsTweening(int id) const { return Find(id) != nullptr; }

std::function<void()> TweenSystem::Advance(Record& record, double dt) {
    if (!record.started) {
        record.delay -= dt;
        if (record.delay > TIME_EPSILON) return {};
        dt = std::max(0.0, -record.delay);
        record.delay = 0.0;
        record.started = true;
        record.track->Begin(record.owner.Get());
    }
    record.elapsed += dt;

    bool finished = false;
    float k = 1.0f;
    if (record.duration <= TIME_EPSILON) {
        finished = true;
    } else if (record.roundTrips == 0) {
        finished = record.elapsed >= record.duration - TIME_EPSILON;
        if (!finished) k = record.Eased(static_cast<float>(record.elapsed / record.duration));
    } else {
        // Whole legs passed in this update (several when a leg is shorter than a frame).
        const double legs = std::floor((record.elapsed + TIME_EPSILON) / record.duration);
        record.elapsed = std::max(0.0, record.elapsed - legs * record.duration);
        record.legsDone += static_cast<int64_t>(legs);
        if (record.roundTrips > 0 && record.legsDone >= 2 * static_cast<int64_t>(record.roundTrips)) {
            finished = true;
            k = 0.0f;
        } else {
            const float t = std::min(1.0f, static_cast<float>(record.elapsed / record.duration));
            k = record.Eased(record.legsDone % 2 == 0 ? t : 1.0f - t);
        }
    }

    record.track->Step(record.owner.Get(), k);
    // The step may have cancelled this very tween.
    if (!finished || record.ended) return {};
    End(record);
    return std::move(record.onComplete);
}

void TweenSystem::Frame(float dt) {
    const double gameDt = dt;
    const double realDt = std::max(0.0f, world.time.realDeltaTime);
    // Tweens made while this runs wait for the next frame; records never move (unique_ptr),
    // and ended ones are only removed below.
    const size_t count = records.size();
    for (size_t i = 0; i < count; ++i) {
        Record& record = *records[i];
        if (record.ended) continue;
        if (!record.OwnersAlive()) {
            End(record);
            continue;
        }
        const std::function<void()> completion = Advance(record, record.realTime ? realDt : gameDt);
        // The step may have destroyed the component the completion belongs to.
        if (completion && record.CallbackOwnerAlive()) completion();
    }
    std::erase_if(records, [](const std::unique_ptr<Record>& record) { return record->ended; });
}

}  // namespace engine
