// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "alarm_window/flash_colour.h"

#include <algorithm>
#include <cmath>

namespace {

int component(float r)
{
    // r * 256 is exact in a float; nearbyint rounds halves to even in the default rounding mode.
    return std::min(255, int(std::nearbyint(r * 256.0f)));
}

} // namespace

QColor flashColour(float r1, float r2, float r3)
{
    return QColor(component(r1), component(r2), component(r3));
}
