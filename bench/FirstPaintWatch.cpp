// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/FirstPaintWatch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// Windows can vanish between their creation and our request on them; that is not an error here.
int IgnoreXError(Display*, XErrorEvent*) {
    // Xlib ignores the value; what matters is returning at all, since its default handler ends the
    // process on such an error.
    return 0;
}

// What is known of one child of the root window: its damage object, whether it has been mapped,
// and its latest size, kept current by the events in Measure.
struct TopLevel {
    Damage Tracker = 0;
    bool Mapped = false;
    int Width = 0;
    int Height = 0;
};

// Waits for the next X event until `deadline`; false when the deadline passed first.
bool NextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
    // XPending is asked before poll, because events already read into Xlib's queue no longer make
    // the socket readable and poll would sleep beside them. It also sends off buffered requests.
    while (XPending(display) == 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The remainder is cut to whole milliseconds, so 0.4 ms left already counts as passed.
        if (left.count() <= 0) {
            return false;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        // The result is not needed: after input, a timeout or an interruption the loop checks the
        // queue and the deadline again.
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    XNextEvent(display, &event);
    return true;
}

pid_t Start(const std::string& program, const std::string& configHome) {
    const pid_t pid = fork();
    if (pid == 0) {
        // Set after the fork, so only the child sees it and the bench's own environment stays as
        // it was.
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl failed. _exit skips the exit handlers and the stdio buffers
        // inherited from the parent, which would otherwise be run or written twice.
        _exit(127);
    }
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    return pid;
}

} // namespace

FirstPaintWatch::FirstPaintWatch() : FDisplay(XOpenDisplay(nullptr)) {
    if (FDisplay == nullptr) {
        throw std::runtime_error("cannot open the X display");
    }
    int errorBase = 0;
    // The server assigns the extension's event numbers at run time, so the base is kept and
    // Measure adds XDamageNotify to it to recognise the events.
    if (!XDamageQueryExtension(FDisplay, &FDamageEventBase, &errorBase)) {
        throw std::runtime_error("the X server lacks the Damage extension");
    }
    XSetErrorHandler(IgnoreXError);
    // New top-level windows are announced on the root window: creation, mapping, size.
    XSelectInput(FDisplay, DefaultRootWindow(FDisplay), SubstructureNotifyMask);
    // Waits until the server has handled the selection; otherwise a window created soon after
    // could go unannounced.
    XSync(FDisplay, False);
}

FirstPaintWatch::~FirstPaintWatch() {
    XCloseDisplay(FDisplay);
}

std::optional<StartupFigures> FirstPaintWatch::Measure(const std::string& program,
                                                       const std::string& configHome,
                                                       std::chrono::milliseconds settle,
                                                       std::chrono::milliseconds timeout) {
    std::map<Window, TopLevel> windows;
    std::optional<StartupFigures> figures;
    const Window root = DefaultRootWindow(FDisplay);

    // Taken before the fork, so creating the process and loading the program are part of the
    // figure.
    const auto started = Clock::now();
    const pid_t pid = Start(program, configHome);
    auto deadline = started + timeout;
    XEvent event;
    // The deadline is what ends this loop: the timeout until a first paint is seen, then the
    // settling time after it. Without a paint the result stays empty.
    while (NextEvent(FDisplay, event, deadline)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            // Tracking starts at creation, long before the window can be mapped and drawn.
            TopLevel& window = windows[event.xcreatewindow.window];
            window.Tracker =
                XDamageCreate(FDisplay, event.xcreatewindow.window, XDamageReportBoundingBox);
            window.Width = event.xcreatewindow.width;
            window.Height = event.xcreatewindow.height;
            XFlush(FDisplay);
        } else if (event.type == ConfigureNotify && windows.contains(event.xconfigure.window)) {
            windows[event.xconfigure.window].Width = event.xconfigure.width;
            windows[event.xconfigure.window].Height = event.xconfigure.height;
        } else if (event.type == MapNotify && windows.contains(event.xmap.window)) {
            windows[event.xmap.window].Mapped = true;
        } else if (event.type == FDamageEventBase + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const auto found = windows.find(damage.drawable);
            // Only the first damage to a mapped window counts; anything drawn before mapping was
            // not yet on the screen.
            if (!figures && found != windows.end() && found->second.Mapped) {
                figures = StartupFigures{
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started),
                    0,
                    damage.area.width,
                    damage.area.height,
                    found->second.Width,
                    found->second.Height};
                // Replaces the timeout instead of adding to it: a paint at 300 ms with a settling
                // time of 500 ms ends the loop at about 800 ms. The program runs on meanwhile, so
                // its peak memory covers that time too.
                deadline = Clock::now() + settle;
            }
        }
    }

    // This signal cannot be caught or ignored, so the wait below is sure to end. A program that
    // has already ended keeps its process id until it is waited for.
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    // Reaps the child and, unlike waitpid, returns the resource usage of just this one; Linux
    // gives ru_maxrss in KiB.
    wait4(pid, &status, 0, &usage);
    for (const auto& [id, window] : windows) {
        // The windows may already have gone with the killed program, and their damage objects with
        // them; the resulting X errors end up in IgnoreXError.
        XDamageDestroy(FDisplay, window.Tracker);
    }
    // True discards the events still queued, so that a further Measure does not begin with those
    // of this program.
    XSync(FDisplay, True);
    if (figures) {
        figures->PeakResidentKiB = usage.ru_maxrss;
    }
    return figures;
}
