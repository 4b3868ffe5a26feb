#pragma once

#include "app/Options.h"

class Game;

// Runs without a window, in fixed steps: the driver script, or a timed run for a screenshot.
int RunHeadless(Game& game, const Options& options);
