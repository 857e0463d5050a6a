#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game without a window: from the start scene until the main menu has been up for a
// moment (or --frames runs out), then prints a short report. Returns the process exit code.
int RunHeadless(const CommandLine& cl);

}  // namespace app
