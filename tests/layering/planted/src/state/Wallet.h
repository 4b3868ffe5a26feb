#pragma once

#include <string>

#include "board/RowController.h"
#include "platform/prefs/PreferenceStore.h"
#include "state/Numbers.h"
