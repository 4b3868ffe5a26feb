#include "board/Cube.h"

#include "platform/World.h"
#include "scenes/CubePrefab.h"
#include "state/Numbers.h"
