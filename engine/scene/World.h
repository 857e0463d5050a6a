#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Random.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace engine {

class ComponentRegistry;
class Resources;
class SceneList;
class Template;

struct WorldConfig {
    std::filesystem::path contentDir;  // authored data; empty for a world built in code (tests)
    std::filesystem::path prefsFile;   // preference file; empty keeps preferences in memory
    uint64_t seed = 1;                 // seed of the world's random generator
    // Folder of derived data kept between runs (navigation meshes); empty: the user's cache
    // folder ($XDG_CACHE_HOME/ragtag or ~/.cache/ragtag).
    std::filesystem::path cacheDir;
};

// A piece of the engine that runs on the world's clock (physics, tweens, audio, rendering).
// The world calls it at fixed points of each frame; see World::RunFrame.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // After every component's OnPhysicsStep, once per fixed step.
    virtual void PhysicsStep(float /*dt*/) {}
    // After OnFrame and the routines, once per frame.
    virtual void Frame(float /*dt*/) {}
    // Just before a component is freed (after its OnDestroy).
    virtual void ComponentFreed(Component&) {}
    // After a scene file was loaded and every component in it was created and enabled.
    virtual void SceneLoaded(Scene&) {}
};

// The running game: scenes and their entities, the clock, the random generator, this frame's
// input, the preference store, authored content and the engine systems. One world is current
// at a time (the most recently constructed one that is still alive).
class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world, or nullptr when none exists.
    static World* Current();
    // Different for every world ever made in this process: state kept per process (service
    // registrations) uses it to notice that it belongs to an earlier world.
    uint64_t Serial() const { return serial; }

    // --- entities ---
    // A new active entity at the origin, a child of `parent`, or a root of the loaded scene.
    Entity* CreateEntity(std::string name, Entity* parent = nullptr);
    // Asks for destruction of the entity and its subtree: at the end of this frame, or at the
    // end of the first frame `delaySeconds` of game time from now.
    void Destroy(Entity* entity, float delaySeconds = 0.0f);
    void Destroy(Component* component, float delaySeconds = 0.0f);

    // Components built while a scope is open get their OnCreate / OnEnable only when it closes,
    // so a whole template copy is set up before any of it runs. Scopes nest.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& world);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& world;
    };

    // The first active and enabled component of type T (or derived) in the loaded scenes,
    // in creation order; nullptr when there is none. The world keeps a list of the components
    // of every type searched for, so a search costs the components of that type, not all.
    template <class T>
    T* FindActive() const {
        for (Component* c : MembersOf(typeid(T), &IsA<T>))
            if (c && c->IsRunning()) return CastTo<T>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAllActive() const {
        std::vector<T*> out;
        for (Component* c : MembersOf(typeid(T), &IsA<T>))
            if (c && c->IsRunning()) out.push_back(CastTo<T>(c));
        return out;
    }
    // Changes whenever the shape of the scenes changes: an entity or component is made, asked
    // to be destroyed or freed, enabled or disabled, activated or deactivated, moved in the
    // hierarchy, or a scene is loaded. Caches of what the scenes hold compare it; field values
    // and poses are not counted.
    uint64_t HierarchyRevision() const { return hierarchyRevision; }

    // An active entity by a path from a root ("Canvas/StartButton") in the loaded scenes.
    Entity* FindEntity(std::string_view path) const;
    // Every active entity with this tag.
    std::vector<Entity*> FindWithTag(std::string_view tag) const;

    // --- scenes ---
    Scene& LoadedScene() { return *loadedScene; }
    Scene& PersistentScene() { return *persistentScene; }
    // Moves the root of `entity` into the persistent scene, so it survives scene loads.
    void MarkPersistent(Entity& entity);
    // Loads the scene at this index of the content scene list in place of the loaded one, at
    // the end of the current frame (at once when called between frames). An unknown index
    // logs one line and returns false.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view sceneName);
    // The index of a pending load, or -1.
    int PendingSceneLoad() const { return pendingLoad; }
    const SceneList& Scenes() const { return *sceneList; }

    // --- templates ---
    // A copy of the template as a child of `parent` (or a root of the loaded scene), set up
    // completely before any of its components' OnCreate runs. nullptr when the template is
    // broken (logged in one line the first time a copy is asked for).
    Entity* Instantiate(const Template& source, Entity* parent = nullptr);
    Entity* Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                        Entity* parent = nullptr);

    // --- the frame ---
    // Runs one frame of `realSeconds`: due starts, as many physics steps as the accumulated
    // game time holds (each: OnPhysicsStep, the systems' PhysicsStep), OnFrame, routines, the
    // systems' Frame, the calls queued for the frame's end (AtFrameEnd), due timed destructions,
    // the frame's destructions and scene load, and last the one write of the preferences
    // changed in the frame (the store holds its writes while a frame runs).
    void RunFrame(float realSeconds);
    void RunFrames(int count, float realSeconds = 1.0f / 60.0f);
    // Runs frames of `realSeconds` until `seconds` of real time have passed.
    void RunFor(float seconds, float realSeconds = 1.0f / 60.0f);
    bool InFrame() const { return inFrame; }
    // Runs `call` once at the end of this frame, after the systems' Frame and before the frame's
    // destructions, unless `owner` is gone by then; calls queued by such a call run in the same
    // pass; one queued later in the frame (by a destruction or the scene load) runs at the next
    // frame's end. Between frames (no frame running) it runs at once. For consequences that must not
    // happen inside a physics step or a contact report, such as deciding a match or saving.
    void AtFrameEnd(Component& owner, std::function<void()> call);

    Time time;
    Random random;
    InputState input;  // this frame's input; set it before RunFrame, which clears its edges after

    // The preference store. While a frame runs it holds its writes; the frame's end saves them
    // in one write. Between frames every change is saved at once.
    PrefStore& Prefs() { return *prefs; }
    ComponentRegistry& Registry() { return *registry; }
    Resources& GetResources() { return *resources; }
    const std::filesystem::path& ContentDir() const { return config.contentDir; }
    // The configured cache folder; empty when the user's default cache folder applies.
    const std::filesystem::path& CacheDir() const { return config.cacheDir; }

    // --- the application ---
    // Asks the application to end: the window loop and the headless run stop after this frame.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // Starts a desktop program from an argument vector (argv[0] looked up on PATH, never through
    // a shell) and says whether it started. The window run installs the platform's launcher;
    // unset (headless runs, tests) nothing is started. See engine/platform/LinkOpener.h.
    std::function<bool(const std::vector<std::string>& argv)> launchProgram;

    template <class S>
    S* AddSystem(std::unique_ptr<S> system) {
        S* raw = system.get();
        systems.push_back({std::type_index(typeid(S)), std::move(system)});
        return raw;
    }
    template <class S>
    S* GetSystem() const {
        for (const auto& [type, system] : systems)
            if (type == std::type_index(typeid(S))) return static_cast<S*>(system.get());
        return nullptr;
    }

private:
    friend class Entity;
    friend class Component;

    struct RoutineEntry {
        RoutineId id;
        Ref<Component> owner;
        Routine::Handle handle;
    };
    struct TimedDestroy {
        double due;
        Ref<Object> target;
        bool isEntity;
    };

    // The created components of one searched type (or derived from it), in creation order.
    struct TypeMembers {
        std::type_index type;
        bool (*matches)(const Component*);
        std::vector<Component*> members;  // nullptr where one was freed, until compacted
        std::vector<uint64_t> serials;    // each member's creation serial, to find it again
        size_t holes = 0;
    };
    template <class T>
    static bool IsA(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    template <class T>
    static T* CastTo(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    // The member list of `type`, made from the update list on the first search for it.
    const std::vector<Component*>& MembersOf(std::type_index type, bool (*matches)(const Component*)) const;
    // The member lists a component belongs to, worked out once per concrete class.
    const std::vector<TypeMembers*>& ListsOf(const Component& c) const;
    void JoinTypeLists(Component& c);
    void LeaveTypeLists(Component& c);

    // Lifecycle plumbing used by Entity and Component.
    void Activate(Entity& root);
    void Deactivate(Entity& root);
    void CreateAndEnable(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RegisterComponent(Component& c);

    void RequestDestroy(Entity& entity);
    void RequestDestroy(Component& component);
    void FlushDestroyed();
    void FreeEntity(Entity& entity);
    void TearDown(Entity& entity);
    void FreeComponent(Component& component);
    void TearDownComponent(Component& component);
    void PerformSceneLoad(int buildIndex);
    void RunStarts();
    void DueTimedDestroys();
    void RunFrameEndCalls();
    void DestroyAllIn(Scene& scene);

    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    RoutineEntry* FindRoutine(RoutineId id);
    // Clears the entry's handle (the caller destroys the frame) and takes it off its owner's list.
    void ForgetRoutine(RoutineEntry& entry);
    void ResumeRoutines();
    bool Resume(size_t index);  // true when the routine finished or was stopped

    WorldConfig config;
    uint64_t serial;

    std::unique_ptr<PrefStore> prefs;
    std::unique_ptr<ComponentRegistry> registry;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<SceneList> sceneList;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems;

    std::unique_ptr<Scene> persistentScene;
    std::unique_ptr<Scene> loadedScene;

    // Every created component in creation order; freed ones become nullptr until compacted.
    std::vector<Component*> updateList;
    uint64_t nextCreationSerial = 1;
    uint64_t hierarchyRevision = 0;
    mutable std::vector<std::unique_ptr<TypeMembers>> typeLists;
    mutable std::unordered_map<const std::type_info*, std::vector<TypeMembers*>> listsOfClass;
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Entity>> entityDestroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<TimedDestroy> timedDestroys;
    std::vector<std::pair<Ref<Component>, std::function<void()>>> frameEndCalls;
    std::vector<RoutineEntry> routines;
    RoutineId nextRoutineId = 1;
    std::vector<RoutineId> running;              // routines whose frames are on the stack, innermost last
    std::vector<RoutineId> stoppedWhileRunning;  // stopped from inside; destroyed when they suspend

    std::vector<Entity*> constructing;  // entities made inside an open construction scope
    int constructionDepth = 0;

    double physicsAccumulator = 0.0;
    int pendingLoad = -1;
    bool inFrame = false;
    bool quitRequested = false;
};

}  // namespace engine
