#include "app/CommandLine.h"

#include <filesystem>

#include "app/Numbers.h"

namespace app {

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // A folder option given "" would quietly mean the working folder (or the default one).
        auto folder = [&](std::filesystem::path& out) {
            std::string text;
            if (!value(text)) return false;
            if (text.empty()) {
                error = arg + " takes a folder, not an empty name";
                return false;
            }
            out = text;
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--content") {
            if (!folder(cl.contentDir)) break;
        } else if (arg == "--data-dir") {
            if (!folder(cl.dataDir)) break;
        } else if (arg == "--scene") {
            if (!value(cl.scene)) break;
        } else if (arg == "--seed") {
            if (!value(text)) break;
            uint64_t seed = 0;
            if (!ParseNumber(text, seed)) {
                error = "--seed takes a whole number, not \"" + text + "\"";
                break;
            }
            cl.seed = seed;
        } else if (arg == "--frames") {
            if (!value(text)) break;
            if (!ParseNumber(text, cl.maxFrames) || cl.maxFrames < 0) {
                error = "--frames takes a whole number of frames, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--screenshot-dir") {
            if (!folder(cl.screenshotDir)) break;
        } else if (arg == "--script") {
            if (!value(text)) break;
            // A folder opens as an empty file: the run would play nothing and succeed.
            if (text.empty() || std::filesystem::is_directory(text)) {
                error = "--script takes an input script file, not " +
                        (text.empty() ? std::string("an empty name") : "the folder \"" + text + "\"");
                break;
            }
            cl.script = text;
        } else if (arg == "--quality") {
            if (!value(text)) break;
            int quality = -1;
            if (!ParseNumber(text, quality) || quality < 0 || quality > 2) {
                error = "--quality takes 0, 1 or 2, not \"" + text + "\"";
                break;
            }
            cl.quality = quality;
        } else if (arg == "--level") {
            if (!value(text)) break;
            int level = 0;
            // The upper bound is the campaign table's, checked once the content is loaded.
            if (!ParseNumber(text, level) || level < 1) {
                error = "--level takes a campaign level from 1 on, not \"" + text + "\"";
                break;
            }
            cl.level = level;
        } else if (arg == "--sandbox") {
            cl.sandbox = true;
        } else if (arg == "--endless") {
            if (!value(text)) break;
            int round = 0;
            if (!ParseNumber(text, round) || round < 1) {
                error = "--endless takes the round to start at, from 1, not \"" + text + "\"";
                break;
            }
            cl.endless = round;
        } else if (arg == "--pose-hash") {
            cl.poseHash = true;
        } else {
            error = "unknown option \"" + arg + "\" (try --help)";
            break;
        }
    }
    return cl;
}

std::string UsageText() {
    return "usage: ragtag [options]\n"
           "  (a window when there is a display, otherwise as --headless)\n"
           "  --headless         run without a window or sound device and print a report\n"
           "  --content DIR      authored data folder (default: the game's content folder)\n"
           "  --data-dir DIR     where preferences are saved (default: the user's data folder)\n"
           "  --scene NAME|N     start in this scene instead of the start-up scene\n"
           "  --seed N           seed of the random generator (repeatable battles)\n"
           "  --frames N         stop after N frames (in a window: of 1/60 s each, the last one\n"
           "                     saved as DIR/frame-N.png when --screenshot-dir is given)\n"
           "  --screenshot-dir DIR  folder for screenshots of --frames and of scripts\n"
           "  --quality Q        graphics quality: 0 plain, 1 antialiased, 2 antialiased with\n"
           "                     bloom, colour grading and vignette\n"
           "  --level N          a battle scene plays campaign level N (1 to the campaign's count)\n"
           "  --sandbox          a battle scene plays the sandbox\n"
           "  --endless R        a battle scene plays endless mode from round R (1 for a new run)\n"
           "  --script FILE      play an input script: one command a line, of\n"
           "                     size W H (first) | wait N | wait-seconds S | tap X Y | press X Y |\n"
           "                     release | key NAME | tap-ui PATH | press-ui PATH | screenshot NAME |\n"
           "                     spawn TEMPLATE X Y Z | quit\n"
           "  --pose-hash        end the run's report with a hash of every body's pose\n"
           "  --help             this text\n";
}

}  // namespace app
