#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool help = false;
    std::filesystem::path contentDir;  // empty: the built-in default
    std::filesystem::path dataDir;     // empty: the user's data folder
    std::optional<uint64_t> seed;
    std::string scene;                    // start scene by name or build index; empty: index 0
    int maxFrames = 0;                    // stop after this many frames (0: no limit)
    std::filesystem::path screenshotDir;  // window: where --frames and script screenshots go
    std::optional<int> quality;           // graphics quality 0-2 for this run; none: the saved setting
    std::filesystem::path script;         // an input script to play (see app/InputScript.h)
    std::optional<int> level;             // campaign level (from 1) a battle scene plays; none: the saved one
    bool sandbox = false;                 // a battle scene plays the sandbox
    std::optional<int> endless;           // a battle scene plays endless mode from this round (1-based)
    bool poseHash = false;                // report a hash of every body's pose at the end of the run
};

// Parses argv; on a bad option `error` says which and why.
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::string& error);
// The usage text printed by --help.
std::string UsageText();

}  // namespace app
