#pragma once

#include "app/Options.h"

// Plays the replay file of options.replay headless, in a fresh temporary data folder (never the
// player's), from the seed, remote values, settings and saved state it was recorded with. At its
// end (options.untilStep, or the step the session ended at) it draws options.screenshot, then
// hands over to the driver on options.script or prints the driver's `state` and `prefs`, one line
// each. Returns 0; 2 for a file that cannot be read, is damaged or is of another version; 1 when
// the replay no longer followed the recording or the picture could not be written.
int RunReplay(const Options& options);
