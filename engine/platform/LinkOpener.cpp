/*
 * Screens an address, turns it into an xdg-open command and passes that to the launcher stored in
 * the world, which may be unset. The other half is a launcher that spawns a program and returns at
 * once, leaving a detached thread to wait for the child.
 */
#include "engine/platform/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/scene/Log.h"
#include "engine/scene/World.h"

extern char** environ;

namespace engine::platform {

bool IsWebAddress(std::string_view address) {
    size_t scheme = 0;
    if (address.starts_with("https://"))
        scheme = 8;
    else if (address.starts_with("http://"))
        scheme = 7;
    else
        return false;
    if (address.size() <= scheme) return false;
    for (const char c : address) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and fall under 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

std::vector<std::string> BrowserCommand(std::string_view address) { return {"xdg-open", std::string(address)}; }

bool OpenLink(World& world, std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Warning("link not opened: \"" + std::string(address) + "\" is no http or https address");
        return false;
    }
    if (!world.launchProgram) {
        Log::Info("link not opened (no desktop): " + std::string(address));
        return false;
    }
    Log::Info("opening link " + std::string(address));
    return world.launchProgram(BrowserCommand(address));
}

bool LaunchProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        Log::Warning("no program to start");
        return false;
    }
    // The pointers borrow argv's strings, which outlive the spawn call, and the list must end in a
    // null pointer.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno.
    const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        Log::Warning("cannot start " + argv[0] + ": " + std::strerror(error));
        return false;
    }
    // The opener hands the address to the browser and exits; collect it so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine::platform
