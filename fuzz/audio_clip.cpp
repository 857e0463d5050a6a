// Sound clips: any bytes in a sound file decode to a clip or to an error, never a crash.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>

#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ragtag-fuzz-clip-" + std::to_string(getpid()) + ".snd");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const engine::AudioClipLoad load = engine::LoadAudioClipFile(file, "fuzz");
    if (load.clip) (void)load.clip->Length();
    return 0;
}
