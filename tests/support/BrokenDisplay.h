#pragma once
// A test program whose X connection breaks (its server closed it or went away) says so and
// ends, instead of dying silent of SIGPIPE on its next write to the connection.
#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace BrokenDisplay
{
// How the program ends when its connection broke.
constexpr int kExitCode = 1;

// Xlib calls it when a read or write on the connection fails; it must not return.
inline int report(::Display* display)
{
    const int error = errno;
    std::fflush(stdout);
    std::fprintf(stderr,
                 "\nThe X connection to %s broke (%s): its server closed it or went away. The run ends "
                 "here.\n",
                 display != nullptr ? DisplayString(display) : "the display",
                 error != 0 ? std::strerror(error) : "closed");
    std::fflush(stderr);
    std::_Exit(kExitCode);
}

inline void onBrokenPipe(int) {}

// A handler rather than ignoring the signal: programs the tests start get the default back
// when they start. A write to a closed connection then fails with EPIPE, and Xlib calls
// report. Install it after anything else that sets Xlib's I/O error handler.
inline void reportInWords()
{
    struct sigaction action = {};
    action.sa_handler = onBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
    XSetIOErrorHandler(report);
}
} // namespace BrokenDisplay
