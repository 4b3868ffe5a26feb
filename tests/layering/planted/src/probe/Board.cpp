#include "probe/Board.h"

#include "app/Game.h"
#include "board/CubeController.h"
#include "platform/World.h"
#include "scenes/CubePrefab.h"
#include "state/Tags.h"
