// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// The benchmark's eye on the X server (scripts/bench): waits for titled windows to become
// viewable and samples one screen pixel. Times are
// CLOCK_MONOTONIC seconds, the clock Python's time.monotonic() reads on Linux.
//
//   bench_probe watch TIMEOUT TITLE...
//   bench_probe pixel X Y SECONDS PERIOD_MS
//
// Built by scripts/CMakeLists.txt (target bench_probe, not part of the normal build).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>

namespace {

double now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0; // windows come and go while we look at them
}

// Waits for the next event until the deadline; returns false on timeout.
bool waitEvent(Display* d, XEvent* ev, double deadline)
{
    while (!XPending(d)) {
        const double left = deadline - now();
        if (left <= 0)
            return false;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, int(left * 1000) + 1);
    }
    XNextEvent(d, ev);
    return true;
}

bool titleIs(Display* d, Window w, const char* title)
{
    const Atom props[2] = {XInternAtom(d, "_NET_WM_NAME", False), XA_WM_NAME};
    for (int i = 0; i < 2; ++i) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, props[i], 0, 1024, False, AnyPropertyType, &type, &format, &n,
                               &after, &data) == Success &&
            data) {
            const bool same =
                format == 8 && n == std::strlen(title) && std::memcmp(data, title, n) == 0;
            XFree(data);
            if (i == 0 || same)
                return same;
        }
    }
    return false;
}

constexpr int kMaxWindows = 1024;
constexpr int kMaxTitles = 64;
Window candidates[kMaxWindows];
int candidateCount;

// watch TIMEOUT TITLE...: prints "ready" once it listens, then "mapped INDEX TIME WINDOW" as
// each titled top-level window first becomes viewable (mapped, and the frame the window manager
// put it in mapped too); exits 0 once all were seen, 2 on timeout. The time is taken as the
// event that made the window viewable is read.
int watch(int argc, char** argv)
{
    const double deadline = now() + std::atof(argv[0]);
    char** titles = argv + 1;
    const int n = argc - 1;
    int left = n;
    bool seen[kMaxTitles] = {};
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);
    std::printf("ready\n");
    std::fflush(stdout);
    XEvent ev;
    while (left > 0 && waitEvent(d, &ev, deadline)) {
        const double t = now();
        bool checkAll = false;
        Window check = None;
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root &&
            !ev.xcreatewindow.override_redirect && candidateCount < kMaxWindows) {
            check = ev.xcreatewindow.window;
            candidates[candidateCount++] = check;
            XSelectInput(d, check, StructureNotifyMask | PropertyChangeMask);
        } else if (ev.type == MapNotify) {
            if (ev.xmap.event == root)
                checkAll = true; // a frame (or other top-level) was mapped
            else
                check = ev.xmap.window;
        } else if (ev.type == PropertyNotify) {
            check = ev.xproperty.window;
        }
        for (int c = 0; c < candidateCount; ++c) {
            const Window w = candidates[c];
            if (!w || (!checkAll && w != check))
                continue;
            XWindowAttributes a;
            if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable)
                continue;
            for (int i = 0; i < n; ++i) {
                if (!seen[i] && titleIs(d, w, titles[i])) {
                    seen[i] = true;
                    --left;
                    candidates[c] = 0;
                    std::printf("mapped %d %.6f 0x%lx\n", i, t, w);
                    std::fflush(stdout);
                    break;
                }
            }
        }
    }
    if (left > 0) {
        std::printf("timeout\n");
        return 2;
    }
    return 0;
}

// pixel X Y SECONDS PERIOD_MS: reads one screen pixel on a fixed period and prints
// "TIME RRGGBB" for the first sample and every change, then "samples COUNT MAXGAP_MS".
int pixel(char** argv)
{
    const int x = std::atoi(argv[0]), y = std::atoi(argv[1]);
    const double seconds = std::atof(argv[2]);
    const long periodNs = long(std::atof(argv[3]) * 1e6);
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    const Window root = DefaultRootWindow(d);
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    const double end = now() + seconds;
    double last = 0, maxGap = 0;
    long count = 0;
    unsigned long previous = ~0ul;
    for (;;) {
        XImage* image = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap);
        const double t = now();
        if (!image)
            return 1;
        const unsigned long value = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        if (count && t - last > maxGap)
            maxGap = t - last;
        last = t;
        ++count;
        if (value != previous) {
            std::printf("%.6f %06lx\n", t, value);
            std::fflush(stdout);
            previous = value;
        }
        if (t >= end)
            break;
        next.tv_nsec += periodNs;
        while (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
        }
    }
    std::printf("samples %ld %.3f\n", count, maxGap * 1e3);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    XSetErrorHandler(ignoreErrors);
    if (argc >= 4 && std::strcmp(argv[1], "watch") == 0 && argc - 3 <= kMaxTitles)
        return watch(argc - 2, argv + 2);
    if (argc == 6 && std::strcmp(argv[1], "pixel") == 0)
        return pixel(argv + 2);
    std::fprintf(stderr,
                 "usage: bench_probe watch TIMEOUT TITLE... | pixel X Y SECONDS PERIOD_MS\n");
    return 64;
}
