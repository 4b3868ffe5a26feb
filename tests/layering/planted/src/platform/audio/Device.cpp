#include "platform/audio/Device.h"

#include <SDL.h>
