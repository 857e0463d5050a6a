#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace engine::platform {

// True for an address the browser may be given: it starts with "http://" or "https://", has
// something after that, and holds no control character and no space.
bool IsWebAddress(std::string_view address);

// The argument vector that asks the desktop to open an address: {"xdg-open", address}. The
// address stays one argument whatever it holds; no shell ever reads it.
std::vector<std::string> BrowserCommand(std::string_view address);

// Opens a web address in the desktop's browser through the world's launchProgram. An address
// that is no web address is refused with one log line; without a launcher (headless) the
// address is logged and nothing opens. True when the launcher started the browser.
bool OpenLink(World& world, std::string_view address);

// Starts argv[0] (looked up on PATH) with the arguments argv, without a shell, and lets it run
// on its own; its exit is collected in the background. False (with one log line) when it could
// not be started or argv is empty. The window run's launchProgram.
bool LaunchProgram(const std::vector<std::string>& argv);

}  // namespace engine::platform
