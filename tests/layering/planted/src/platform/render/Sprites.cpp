#include "platform/render/Sprites.h"

#include <vector>

#include "board/PyramidController.h"
#include "platform/core/Color.h"
