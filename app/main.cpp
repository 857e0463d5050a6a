// The ragtag executable: parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/HeadlessRun.h"
#include "app/WindowRun.h"

int main(int argc, char** argv) {
    std::string error;
    // Starts at argv + 1 to leave out the program name.
    const app::CommandLine cl = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    // A bad command line prints the usage to stderr and exits with 2; asking for help prints it to
    // stdout and exits with 0.
    if (!error.empty()) {
        std::fprintf(stderr, "ragtag: %s\n%s", error.c_str(), app::UsageText().c_str());
        return 2;
    }
    if (cl.help) {
        std::printf("%s", app::UsageText().c_str());
        return 0;
    }
    // Tested before the display, so an explicit headless run does not print the fallback message.
    if (cl.headless) return app::RunHeadless(cl);
    if (!app::HasDisplay()) {
        std::fprintf(stderr, "ragtag: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless\n");
        return app::RunHeadless(cl);
    }
    return app::RunWindow(cl);
}
