#pragma once

#include <memory>

#include "app/CommandLine.h"
#include "engine/scene/World.h"

namespace app {

// A world for the command line's content, preference file and seed, with every engine and
// game component registered.
std::unique_ptr<engine::World> MakeGameWorld(const CommandLine& cl);

}  // namespace app
