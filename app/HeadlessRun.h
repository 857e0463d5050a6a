#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game without a window: from the start scene until the main menu has been up for a
// moment, --frames runs out or the input script quits, then prints a short report. Returns
// the process exit code: 2 for a bad script, 1 when a script line fails or the default walk
// from the start-up scene never reaches the main menu.
int RunHeadless(const CommandLine& cl);

}  // namespace app
