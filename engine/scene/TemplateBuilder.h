#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Entity;
class Scene;
class Template;
class World;

// Builds a copy of `source` under `parent` (nullptr: a root of the loaded scene) inside a
// construction scope, so every field and reference is set before any OnCreate runs. The copy
// is made from the plan compiled when the template loaded. When that plan found an error,
// nothing is made, `error` holds the reason and nullptr is returned.
Entity* BuildTemplate(World& world, const Template& source, Entity* parent, std::string& error);
// BuildTemplate that logs why a broken template makes no copy, the first time one is asked of it.
Entity* BuildTemplateReportingOnce(World& world, const Template& source, Entity* parent);

// Fills `scene` from a scene file: {"entities": [entity, ...]}, references by path from the
// scene's roots ("Canvas/StartButton"). Every entity that builds stays; each error is logged as
// one line naming file and JSON path. Returns false when anything failed.
bool BuildSceneFile(World& world, Scene& scene, const std::filesystem::path& file);

}  // namespace engine
