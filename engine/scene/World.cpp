#include "engine/scene/World.h"

#include <atomic>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateBuilder.h"

namespace engine {

namespace {
// Worlds alive in this process, oldest first; the newest is current.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
std::atomic<uint64_t> worldSerials{0};

std::unique_ptr<PrefStore> MakePrefStore(const std::filesystem::path& file) {
    if (file.empty()) return std::make_unique<PrefStore>();
    return std::make_unique<PrefStore>(file, [](const std::string& line) { Log::Warning(line); });
}
}  // namespace

// Members initialise in the order the class declares them: `random` reads the seed before
// `worldConfig` is moved from, and the later members read `config` instead. The registry must
// exist before the resources that refer to it.
World::World(WorldConfig worldConfig)
    : random(worldConfig.seed),
      config(std::move(worldConfig)),
      serial(++worldSerials),
      prefs(MakePrefStore(config.prefsFile)),
      registry(std::make_unique<ComponentRegistry>()),
      resources(std::make_unique<Resources>(config.contentDir / "templates", *registry)),
      sceneList(config.contentDir.empty() ? std::make_unique<SceneList>()
                                          : std::make_unique<SceneList>(config.contentDir)),
      persistentScene(std::make_unique<Scene>("Persistent", -1)),
      loadedScene(std::make_unique<Scene>("Untitled", -1)) {
    LiveWorlds().push_back(this);
    if (!sceneList->Error().empty()) Log::Error(sceneList->Error());
}

World::~World() {
    // Destruction steps may make new objects; a few rounds catch those.
    for (int round = 0; round < 8; ++round) {
        if (loadedScene->Entities().empty() && persistentScene->Entities().empty()) break;
        DestroyAllIn(*loadedScene);
        DestroyAllIn(*persistentScene);
    }
    // An entry whose handle was cleared by ForgetRoutine has its frame destroyed by that caller,
    // so it is skipped here.
    for (RoutineEntry& entry : routines)
        if (entry.handle) entry.handle.destroy();
    routines.clear();
    loadedScene.reset();
    persistentScene.reset();
    // Systems outlive both scenes, and the world stays listed until the end, so destruction steps
    // can still reach them.
    systems.clear();
    std::erase(LiveWorlds(), this);
}

World* World::Current() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

Entity* World::CreateEntity(std::string name, Entity* parent) {
    Scene& scene = parent ? *parent->scene : *loadedScene;
    ++hierarchyRevision;
    auto owned = std::unique_ptr<Entity>(new Entity(*this, scene, std::move(name)));
    Entity* entity = owned.get();
    scene.Adopt(std::move(owned));
    if (parent) {
        entity->parent = parent;
        parent->children.push_back(entity);
        entity->UpdateActiveInTree();
    }
    if (constructionDepth > 0) {
        entity->underConstruction = true;
        constructing.push_back(entity);
    }
    return entity;
}

World::ConstructionScope::ConstructionScope(World& world) : world(world) { ++world.constructionDepth; }

World::ConstructionScope::~ConstructionScope() {
    if (--world.constructionDepth > 0) return;
    // Only the outermost scope brings its entities to life, so a copy built from nested
    // templates starts as one piece.
    std::vector<Entity*> built;
    // Emptying the world's list first lets an OnCreate open a scope of its own without meeting
    // these entities again.
    built.swap(world.constructing);
    std::vector<Ref<Entity>> roots;
    // A root is a built entity whose parent was not built in the same batch. The flags must stay
    // set until this loop ends, or children would be taken for roots as well. Refs are kept
    // because activating one root may destroy another.
    for (Entity* e : built)
        if (!e->parent || !e->parent->underConstruction) roots.emplace_back(e);
    for (Entity* e : built) e->underConstruction = false;
    for (const Ref<Entity>& root : roots)
        if (Entity* e = root.Get(); e && !e->IsDestroyed() && e->IsActiveInTree()) world.Activate(*e);
}

Entity* World::FindEntity(std::string_view path) const {
    // "Canvas/StartButton" splits into root "Canvas" and rest "StartButton"; without a slash the
    // whole path is the root name and the rest is empty.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Scene* scene : {loadedScene.get(), persistentScene.get()}) {
        for (const auto& e : scene->Entities()) {
            if (e->Parent() || e->IsDestroyed() || e->Name() != rootName) continue;
            Entity* found = e->Find(rest);
            // An inactive match does not end the search: another root of the same name, or the
            // persistent scene, may still hold an active one.
            if (found && found->IsActiveInTree()) return found;
        }
    }
    return nullptr;
}

std::vector<Entity*> World::FindWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    for (Scene* scene : {loadedScene.get(), persistentScene.get()})
        for (const auto& e : scene->Entities())
            if (e->HasTag(tag) && e->IsActiveInTree() && !e->IsDestroyed()) out.push_back(e.get());
    return out;
}

void World::MarkPersistent(Entity& entity) {
    Entity& root = entity.Root();
    if (root.scene == persistentScene.get()) return;
    ++hierarchyRevision;
    root.MoveToScene(*persistentScene);
}

bool World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneList->Count()) {
        Log::Error("no scene at build index " + std::to_string(buildIndex) + " (the scene list has " +
                   std::to_string(sceneList->Count()) + ")");
        return false;
    }
    // During a frame only the index is kept, so a second request replaces the first.
    if (inFrame)
        pendingLoad = buildIndex;
    else
        PerformSceneLoad(buildIndex);
    return true;
}

bool World::LoadScene(std::string_view sceneName) {
    const int index = sceneList->IndexOf(sceneName);
    if (index < 0) {
        Log::Error("no scene named \"" + std::string(sceneName) + "\" in the scene list");
        return false;
    }
    return LoadScene(index);
}

void World::PerformSceneLoad(int buildIndex) {
    // Cleared before building, so a load requested by the new scene's components at frame end
    // stays pending for the next frame.
    pendingLoad = -1;
    ++hierarchyRevision;
    DestroyAllIn(*loadedScene);
    loadedScene = std::make_unique<Scene>(sceneList->NameOf(buildIndex), buildIndex);
    // The result is not needed: a file with errors still leaves the entities that built, and the
    // systems are told either way.
    BuildSceneFile(*this, *loadedScene, sceneList->FileOf(buildIndex));
    for (auto& [type, system] : systems) system->SceneLoaded(*loadedScene);
}

Entity* World::Instantiate(const Template& source, Entity* parent) {
    return BuildTemplateReportingOnce(*this, source, parent);
}

Entity* World::Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                           Entity* parent) {
    // The pose is set inside the scope so the copy's OnCreate already sees it.
    ConstructionScope scope(*this);
    Entity* copy = Instantiate(source, parent);
    if (copy) copy->SetWorldPose(position, rotation);
    return copy;
}

void World::RunFrame(float realSeconds) {
    inFrame = true;
    // Everything the frame changes in the preferences reaches the file in one write, at its end.
    prefs->HoldWrites();
    const float dt = std::min(std::max(realSeconds, 0.0f) * time.timeScale, Time::MAX_FRAME_DELTA);
    time.realDeltaTime = realSeconds;
    time.realElapsed += realSeconds;
    time.deltaTime = dt;
    time.time += dt;

    RunStarts();
    physicsAccumulator += dt;
    // The small tolerance keeps 1/60 s frames from dropping a step to rounding.
    while (physicsAccumulator >= Time::FIXED_STEP - 1e-7) {
        physicsAccumulator -= Time::FIXED_STEP;
        time.inPhysicsStep = true;
        time.deltaTime = Time::FIXED_STEP;
        RunStarts();
        const size_t count = updateList.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = updateList[i];
            if (c && c->started && c->IsRunning()) c->OnPhysicsStep();
        }
        for (auto& [type, system] : systems) system->PhysicsStep(Time::FIXED_STEP);
        time.physicsElapsed += Time::FIXED_STEP;
        ++time.physicsStepCount;
        time.inPhysicsStep = false;
        time.deltaTime = dt;
    }

    RunStarts();
    const size_t count = updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList[i];
        if (c && c->started && c->IsRunning()) c->OnFrame();
    }
    ResumeRoutines();
    for (auto& [type, system] : systems) system->Frame(dt);
    RunFrameEndCalls();

    DueTimedDestroys();
    FlushDestroyed();
    if (pendingLoad >= 0) PerformSceneLoad(pendingLoad);
    std::erase(updateList, nullptr);
    for (size_t i = 0; i < updateList.size(); ++i) updateList[i]->updateSlot = i;
    ++time.frameCount;
    // What went down or up belongs to this frame only; what is held stays held.
    input = input.Carried();
    inFrame = false;
    prefs->Flush();
}

void World::AtFrameEnd(Component& owner, std::function<void()> call) {
    if (!call) return;
    if (!inFrame) {
        call();
        return;
    }
    frameEndCalls.emplace_back(Ref<Component>(&owner), std::move(call));
}

void World::RunFrameEndCalls() {
    // By index: a call may queue another, which then runs in this pass too.
    for (size_t i = 0; i < frameEndCalls.size(); ++i) {
        if (!frameEndCalls[i].first) continue;
        std::function<void()> call = std::move(frameEndCalls[i].second);
        call();
    }
    frameEndCalls.clear();
}

void World::RunFrames(int count, float realSeconds) {
    for (int i = 0; i < count; ++i) RunFrame(realSeconds);
}

void World::RunFor(float seconds, float realSeconds) {
    // Counts real time, so a paused world also gets through it; `realSeconds` must be positive for
    // the end to be reached. The small margin avoids an extra frame from rounding.
    const double end = time.realElapsed + seconds - 1e-9;
    while (time.realElapsed < end) RunFrame(realSeconds);
}

void World::RunStarts() {
    std::vector<Ref<Component>> due;
    // Components queued by an OnStart land in the emptied queue and wait for the next call.
    due.swap(startQueue);
    for (const Ref<Component>& ref : due) {
        Component* c = ref.Get();
        if (!c || c->started || !c->IsRunning()) continue;
        c->started = true;
        c->OnStart();
    }
}

void World::DueTimedDestroys() {
    std::vector<TimedDestroy> due;
    // Due entries are moved out before any destruction is requested, so the list is not being
    // edited while RequestDestroy runs.
    std::erase_if(timedDestroys, [&](const TimedDestroy& t) {
        if (t.due > time.time + 1e-6) return false;
        due.push_back(t);
        return true;
    });
    for (const TimedDestroy& t : due) {
        Object* target = t.target.Get();
        if (!target) continue;
        if (t.isEntity)
            RequestDestroy(*static_cast<Entity*>(target));
        else
            RequestDestroy(*static_cast<Component*>(target));
    }
}

}  // namespace engine
