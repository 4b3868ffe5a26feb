#pragma once

#include "platform/core/Color.h"
