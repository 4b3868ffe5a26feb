#pragma once

#include "app/tune/report/TuneOptions.h"

// The tuning modes of the binary: a run of simulated players (or one shard of it) that writes its
// folder and report, a merge of shards into the same, and the worker that plays one player.
// Returns the exit code: 0; 1 when a player could not be played or a file not written; 2 for bad
// input found only now (a worker's job, shards that do not fit together, an --out that cannot be
// made).
int RunTune(const TuneOptions& options);
