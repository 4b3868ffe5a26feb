#include "scenes/Board.h"

#include "app/Options.h"
#include "board/PyramidController.h"
#include "platform/World.h"
