#pragma once
// Runs the game itself: opens the saved data and the content, loads the scene and plays it in
// the chosen shell. Every failure to start (unreadable save, faulty content, broken composition)
// is one clear message and a non-zero exit code, never a crash.

#include "app/Options.h"

namespace App {

int RunGame(const Options& options);

}  // namespace App
