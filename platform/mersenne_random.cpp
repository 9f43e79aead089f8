// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "platform/mersenne_random.h"

namespace platform {

float MersenneRandom::next()
{
    return float(engine_() >> 8) * 0x1p-24f;
}

} // namespace platform
