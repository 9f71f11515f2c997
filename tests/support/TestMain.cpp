#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <X11/Xlib.h>
#include <cstdlib>
#include <dlfcn.h>

namespace
{
// A bare X server (Xvfb without a window manager) knows none of the window-manager atoms,
// and JUCE hands the missing ones to the server as atom 0 when it creates a desktop
// window, which Xlib's default handler turns into an exit. Interning them first, before
// JUCE looks them up, lets the tests open real windows there. The connection stays open
// for the whole run: a bare server forgets its atoms when its last client leaves.
void internWindowManagerAtoms()
{
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (x11 == nullptr) return;
    using OpenDisplay = void* (*)(const char*);
    using InternAtom = unsigned long (*)(void*, const char*, int);
    auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    auto intern = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
    if (open == nullptr || intern == nullptr) return;
    if (void* display = open(nullptr))
        for (const char* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                 "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                 "_NET_WM_STATE_HIDDEN"})
            intern(display, name, 0);
}
} // namespace

namespace
{
// Without a window manager some window requests name atoms nobody made; the server refuses
// them and Xlib's own handler would end the run. They change nothing a test looks at.
int ignoreRefusedRequest(::Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Data files follow HOME; never a real user's.
    unsetenv("XDG_CONFIG_HOME");
    internWindowManagerAtoms();
    XSetErrorHandler(ignoreRefusedRequest);
    const juce::ScopedJuceInitialiser_GUI gui;
    return RUN_ALL_TESTS();
}
