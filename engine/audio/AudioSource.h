#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays sounds from an entity: one main clip (Play / Stop / Pause / Resume, optionally
// looping) and any number of overlapping one-shots. Its output goes through a mixer group.
// Playback state is kept here and advanced by the world's AudioSystem once per frame, the
// same whether or not a sound device is open; without an AudioSystem nothing advances.
class AudioSource : public Component {
public:
    RAGTAG_COMPONENT(AudioSource)

    std::shared_ptr<const AudioClip> clip;  // what Play plays; none makes Play do nothing
    float volume = 1.0f;                    // 0..1, applied to the main clip and every one-shot
    bool loop = false;                      // the main clip starts over at its end
    std::string group = "SFX";              // mixer group by name ("SFX", "BGM", "VoiceOver", ...)
    bool playOnStart = false;               // Play when the component starts

    // Starts `clip` from its beginning, replacing a main clip that is playing or paused.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Holds the main clip and the one-shots where they are; Resume continues from there.
    void Pause();
    void Resume();
    // True while the main clip runs (not paused, not finished).
    bool IsPlaying() const;
    bool IsPaused() const;
    // True while IsPlaying() and the main clip is `other`.
    bool IsPlayingClip(const AudioClip* other) const;
    // Seconds into the main clip; 0 when there is none.
    double Position() const;
    // Plays `shot` once at volume × volumeScale on top of whatever this source plays.
    // Nothing is cut off: one-shots overlap each other and the main clip.
    void PlayOnce(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f);
    // One-shots that have not finished yet.
    int OneShotCount() const { return static_cast<int>(oneShots.size()); }

    void OnStart() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    // One sound in flight. `channel` and `serial` name its device channel (-1: none yet).
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float scale = 1.0f;
        bool loop = false;
        bool paused = false;
        double position = 0.0;    // seconds
        uint64_t startFrame = 0;  // the frame it started in; it advances from the next one
        int channel = -1;
        uint64_t serial = 0;
        bool deviceTried = false;
        bool devicePaused = false;
    };

    Voice NewVoice(std::shared_ptr<const AudioClip> sound, float scale, bool looping) const;
    void Release(Voice& voice);
    void Track();

    std::optional<Voice> main;
    std::vector<Voice> oneShots;
    bool tracked = false;      // the AudioSystem lists this source
    bool warnedGroup = false;  // an unknown group name was reported
};

}  // namespace engine
