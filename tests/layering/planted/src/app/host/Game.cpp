#include "app/host/Game.h"

#include "progress/ButtonHandler.h"
#include "scenes/BuildList.h"
