// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <memory>

namespace platform {

// One connection to the desktop's sound server, with the bell sound loaded into it. A server
// that has stopped answering holds up every call until the client library gives up on it (about
// 30 s), so only the sound worker's thread makes them, and destroys the connection.
class SoundConnection {
public:
    virtual ~SoundConnection() = default;
    // Plays the bell sound once; false when it could not be played.
    virtual bool play() = 0;
};

// Connects to the sound server and loads the bell sound; null where that fails.
using SoundConnector = std::function<std::unique_ptr<SoundConnection>()>;

// The desktop's sound server through libcanberra, opened on the first call; empty where the
// platform has none (on Windows the bell is the system's own).
SoundConnector desktopSoundServer();

} // namespace platform
