// The preference file: whatever bytes a player's disk holds load into a store (or are set
// aside as corrupt), and the store then answers reads and takes a write.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace {
// One folder per fuzzing process, emptied for every input (a corrupt file is renamed aside).
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ragtag-fuzz-prefs-" + std::to_string(getpid()));
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
    std::filesystem::create_directories(Folder());
    const std::filesystem::path file = Folder() / "prefs.json";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PrefStore store(file, [](const std::string&) {});
    (void)store.GetInt("CURRENTLEVEL");
    (void)store.GetFloat("MASTERVOLUME", 1.0f);
    (void)store.GetString("LANGUAGE");
    store.SetInt("CURRENTLEVEL", store.GetInt("CURRENTLEVEL") + 1);
    return 0;
}
