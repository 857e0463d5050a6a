#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/WindowHooks.h"
#include "engine/scene/World.h"

namespace app {

// A world for the command line's content, preference file and seed, with every engine and
// game component registered and the engine systems added (rendering settings, and where the
// audio and tween systems join).
std::unique_ptr<engine::World> MakeGameWorld(const CommandLine& cl);

// True when a window can open (an X11 or Wayland display is set).
bool HasDisplay();

// Connects the window loop to the world's presentation systems: the UI's overlay pass.
void AddWindowHooks(engine::World& world, WindowHooks& hooks);

// The build index the command line's --scene names (0, the start-up scene, when none);
// -1 for an unknown name.
int StartSceneIndex(const CommandLine& cl, const engine::World& world);
// Makes the game's services (game::StartServices), then loads that scene; false, with the
// unknown name or index reported, when there is none.
bool LoadStartScene(const CommandLine& cl, engine::World& world);

// What both runs log after a frame: the scene, when it is no longer `shown` (which then names
// it), and the game's own quit request. Returns whether the game asked to quit.
bool LogFrameEnd(engine::World& world, std::string& shown, int frames);

}  // namespace app
