#include "progress/Hub.h"

#include "../scenes/HubCanvas.h"
#include "app/Game.h"
#include "board/PyramidController.h"
