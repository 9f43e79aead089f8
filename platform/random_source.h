// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

// Uniform single-precision numbers in [0, 1) from one generator.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

} // namespace platform
