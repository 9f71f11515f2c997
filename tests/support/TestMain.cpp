#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Data files follow HOME; never a real user's.
    unsetenv("XDG_CONFIG_HOME");
    const juce::ScopedJuceInitialiser_GUI gui;
    return RUN_ALL_TESTS();
}
