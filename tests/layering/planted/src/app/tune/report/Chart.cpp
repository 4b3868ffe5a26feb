#include "app/tune/report/Chart.h"

#include <string>

#include "app/host/Game.h"
#include "app/tune/run/TuneRun.h"
#include "platform/files/AtomicFile.h"
#include "state/Events.h"
