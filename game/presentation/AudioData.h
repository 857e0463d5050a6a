#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Decode.h"

namespace game {

// Which of the audio manager's sources plays a sound.
enum class SoundType : int32_t { SFX = 0, BGM = 1, VoiceOver = 2 };
// Which mixer level a volume applies to.
enum class AudioVolumeType : int32_t { Master = 0, SFX = 1, BGM = 2 };

// One named sound of the audio manager's catalogue.
struct AudioData {
    std::string Name;  // looked up exactly (case-sensitive)
    std::shared_ptr<const engine::AudioClip> SoundClip;
    SoundType SoundTypeEnum = SoundType::SFX;
    float Volume = 1.0f;  // 1 plays the clip as recorded

    AudioData() = default;
    // An unnamed entry for a clip that is not in the catalogue.
    explicit AudioData(std::shared_ptr<const engine::AudioClip> clip, SoundType soundTypeEnum = SoundType::SFX,
                       float vol = 1.0f)
        : SoundClip(std::move(clip)), SoundTypeEnum(soundTypeEnum), Volume(vol) {}
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::SoundType> {
    static constexpr std::array<std::string_view, 3> names{"SFX", "BGM", "VoiceOver"};
};
template <>
struct EnumNames<game::AudioVolumeType> {
    static constexpr std::array<std::string_view, 3> names{"Master", "SFX", "BGM"};
};
}  // namespace engine
