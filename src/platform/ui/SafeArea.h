#pragma once

#include "platform/core/Component.h"

// Makes its element span exactly the screen's safe area, at every layout, so a resized window or a
// rotated phone keeps the top bar clear of the notch. The element needs a RectTransform.
class SafeArea final : public Component {};
