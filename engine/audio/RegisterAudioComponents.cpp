/*
 * Ties the field names used in content to AudioSource's public settings; its playback state is not
 * registered, so content cannot set it.
 */
#include "engine/audio/RegisterAudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>()
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("group", &AudioSource::group)
        .Field("playOnStart", &AudioSource::playOnStart);
}

}  // namespace engine
