// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/random_source.h"

#include <random>

namespace platform {

// The 32-bit Mersenne Twister from its standard default seed, so every run draws the same
// sequence; each number is the top 24 bits of one output, exact in a float.
class MersenneRandom final : public RandomSource {
public:
    float next() override;

private:
    std::mt19937 engine_;
};

} // namespace platform
