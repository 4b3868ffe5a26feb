#pragma once

#include <filesystem>

#include "app/Options.h"

class Game;
class HeadlessFrontEnd;

// Runs without a window, in fixed steps: the driver script, the bot, or a timed run for a
// screenshot; with --record, the session is written as a replay file as it goes.
int RunHeadless(Game& game, const Options& options);

// The test driver on that game and front end, reading the script (a file, or "-" for standard
// input) and answering on standard output. Returns the exit code.
int RunDriverScript(Game& game, HeadlessFrontEnd& frontEnd, const std::filesystem::path& script);
