#pragma once

namespace engine {

class ComponentRegistry;

// Makes AudioSource available to content: fields "clip" (a content path such as
// "sounds/click.wav"), "volume", "loop", "group" (a mixer group name) and "playOnStart".
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
