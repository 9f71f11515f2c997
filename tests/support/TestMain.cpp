#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <X11/Xlib.h>
#include <cstdlib>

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
    XSetErrorHandler(ignoreRefusedRequest);
    const juce::ScopedJuceInitialiser_GUI gui;
    return RUN_ALL_TESTS();
}
