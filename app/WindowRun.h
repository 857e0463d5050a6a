#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game in a desktop window until it is closed, the script quits or --frames runs
// out; writes the screenshots asked for. Returns the process exit code.
int RunWindow(const CommandLine& cl);

}  // namespace app
