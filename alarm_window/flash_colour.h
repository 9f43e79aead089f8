// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

// The colour of one flash from three random numbers in [0, 1): each times 256, rounded to the
// nearest whole number with halves to even, 256 taken as 255.
QColor flashColour(float r1, float r2, float r3);
