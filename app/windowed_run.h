#pragma once

#include "app/options.h"

// Plays the game in a window until it closes or the frames run out.
// Returns the program's exit code.
int runWindowed(const Options& options);
