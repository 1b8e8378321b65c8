#pragma once
// The colours a list line's text can be drawn in, as the list tests compare them.

#include "platform/geometry.h"

constexpr TColor Red{0x0000FFu}, Yellow{0x00FFFFu}, White{0xFFFFFFu}, Cyan{0xFFFF00u};
