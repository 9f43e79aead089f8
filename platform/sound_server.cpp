// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "platform/sound_server.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <cstdint>
#include <dlfcn.h>
#endif

namespace platform {

#ifdef Q_OS_WIN

SoundConnector desktopSoundServer()
{
    return {};
}

#else

namespace {

// libcanberra, opened when the first alarm needs it rather than linked: the program starts
// without loading it and the half-dozen libraries it brings. Its interface has been stable since
// 2008; these are the few calls the bell makes, declared as libcanberra's header declares them.
struct ca_context;
constexpr int kSuccess = 0;

struct Canberra {
    int (*create)(ca_context** context);
    int (*destroy)(ca_context* context);
    int (*changeProps)(ca_context* context, ...);
    int (*open)(ca_context* context);
    int (*cache)(ca_context* context, ...);
    int (*play)(ca_context* context, std::uint32_t id, ...);
};

template <typename Function> bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Loaded once, on a sound worker's thread, and never unloaded: a worker left waiting on a
// server that does not answer may still be inside it when the program ends.
const Canberra* canberra()
{
    static const Canberra* const loaded = []() -> const Canberra* {
        void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static Canberra api;
        if (!resolve(library, "ca_context_create", api.create) ||
            !resolve(library, "ca_context_destroy", api.destroy) ||
            !resolve(library, "ca_context_change_props", api.changeProps) ||
            !resolve(library, "ca_context_open", api.open) ||
            !resolve(library, "ca_context_cache", api.cache) ||
            !resolve(library, "ca_context_play", api.play))
            return nullptr;
        return &api;
    }();
    return loaded;
}

constexpr char kBellSound[] = "bell-window-system";

// A libcanberra context of its own: every call on a context takes that context's lock, so one
// that is stuck in a call is never shared with a fresh one.
class CanberraConnection final : public SoundConnection {
public:
    CanberraConnection(const Canberra& api, ca_context* context)
        : api_(api)
        , context_(context)
    {
    }
    ~CanberraConnection() override { api_.destroy(context_); }
    CanberraConnection(const CanberraConnection&) = delete;
    CanberraConnection& operator=(const CanberraConnection&) = delete;

    bool play() override
    {
        return api_.play(context_, 0, "event.id", kBellSound, "event.description", "Alarm",
                         "canberra.cache-control", "permanent", nullptr) == kSuccess;
    }

    bool open()
    {
        if (api_.changeProps(context_, "application.name", "Tindrel", nullptr) != kSuccess ||
            api_.open(context_) != kSuccess)
            return false;
        // Loading the sound takes longer than playing it: done now, not at the first beep. A
        // server that has no such sound, or cannot load it, cannot play it either; one that
        // keeps no sounds (libcanberra's ALSA driver) plays it straight from the file.
        const int cached = api_.cache(context_, "event.id", kBellSound, nullptr);
        constexpr int kNotSupported = -1;
        return cached == kSuccess || cached == kNotSupported;
    }

private:
    const Canberra& api_;
    ca_context* context_;
};

std::unique_ptr<SoundConnection> connectThroughCanberra()
{
    const Canberra* api = canberra();
    ca_context* context = nullptr;
    if (!api || api->create(&context) != kSuccess)
        return nullptr;
    auto connection = std::make_unique<CanberraConnection>(*api, context);
    if (!connection->open())
        return nullptr;
    return connection;
}

} // namespace

SoundConnector desktopSoundServer()
{
    return &connectThroughCanberra;
}

#endif

} // namespace platform
