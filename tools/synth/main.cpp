// Synthesises every sound of the game into a folder as 16-bit mono WAV files.
// Usage: ragtag_synth OUTPUT_DIR [NAME...]   (no names: all of them)

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/synth/Sounds.h"

// Picks the wanted sounds from AllSounds, then renders, levels and writes them one by one,
// stopping with 1 at the first failed write and with 2 when no folder is given.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [NAME...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::vector<std::string> wanted(argv + 2, argv + argc);
    std::error_code ec;
    // With ec passed, a failure here doesn't throw; it would show as a failed write below.
    std::filesystem::create_directories(dir, ec);
    int written = 0;
    for (const synth::Sound& sound : synth::AllSounds()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), sound.name) == wanted.end()) continue;
        synth::Buffer buffer = sound.make();
        const bool loops = sound.name == "bgm";
        synth::RemoveOffset(buffer);
        // A fade would leave a dip at the seam of the loop. It comes before Normalise so that the
        // peak is measured on the faded sound.
        if (!loops) synth::FadeEdges(buffer, 2.0, 30.0);
        synth::Normalise(buffer, sound.peakDb);
        const std::filesystem::path file = dir / (sound.name + ".wav");
        if (!synth::WriteWav(file, buffer)) {
            std::fprintf(stderr, "ragtag_synth: cannot write %s\n", file.string().c_str());
            return 1;
        }
        ++written;
    }
    if (written == 0) {
        std::fprintf(stderr, "ragtag_synth: no sound of that name\n");
        return 1;
    }
    return 0;
}
