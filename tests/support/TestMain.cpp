#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <X11/Xlib.h>
#include <cstdlib>
#include <iostream>
#include "support/AllowedAssertions.h"
#include "support/Threaded.h"
#include "support/BrokenDisplay.h"

namespace
{
// A bare X server (Xvfb without a window manager) knows none of the window-manager atoms,
// and JUCE hands the missing ones to the server as atom 0 when it creates a desktop
// window, which Xlib's default handler turns into an exit. Interning them first, before
// JUCE looks them up, lets the tests open real windows there. The connection stays open
// for the whole run: a server that resets forgets its atoms when its last client leaves.
::Display* internWindowManagerAtoms()
{
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr && std::getenv("DISPLAY") != nullptr)
        std::cerr << "The X display " << std::getenv("DISPLAY")
                  << " could not be opened: the tests that open windows may fail.\n";
    if (display != nullptr)
        for (const char* name :
             {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
            XInternAtom(display, name, False);
    return display;
}

// Without a window manager some window requests name atoms nobody made; the server refuses
// them and Xlib's own handler would end the run. They change nothing a test looks at.
int ignoreRefusedRequest(::Display*, XErrorEvent*)
{
    return 0;
}

bool markCovers(const std::string& pattern, const std::string& suiteName, const std::string& testName)
{
    return pattern == suiteName + ".*" || pattern == suiteName + "." + testName;
}

// Whether a mark names a suite or a test the program has: a mistyped mark would leave its
// tests out of the threaded run without a word.
bool namesATest(const std::string& pattern)
{
    const auto* unit = ::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit->total_test_suite_count(); ++s)
    {
        const auto* suite = unit->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t)
            if (markCovers(pattern, suite->name(), suite->GetTestInfo(t)->name())) return true;
    }
    return false;
}

// A test that starts threads meeting the plug-in's and is not marked would never run under
// ThreadSanitizer.
void failUnmarkedThreads(const char* what)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr) return;
    for (const auto& pattern : Threaded::patterns())
        if (markCovers(pattern, test->test_suite_name(), test->name())) return;
    ADD_FAILURE() << test->test_suite_name() << "." << test->name() << " runs " << what
                  << " but is not marked threaded (support/Threaded.h)";
}

// "@threaded" and "@unthreaded" become the filter of the marked tests and of the rest.
bool applyThreadedFilter()
{
    const std::string requested = GTEST_FLAG_GET(filter);
    if (requested != Threaded::kMarked && requested != Threaded::kUnmarked) return true;
    std::string marked;
    for (const auto& pattern : Threaded::patterns())
    {
        if (!namesATest(pattern))
        {
            std::cerr << "THREADED mark names no test: " << pattern << "\n";
            return false;
        }
        marked += (marked.empty() ? "" : ":") + pattern;
    }
    if (marked.empty()) marked = "-*"; // nothing marked: the threaded run has nothing to run
    GTEST_FLAG_SET(filter, requested == Threaded::kMarked ? marked : "-" + marked);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!applyThreadedFilter()) return 1;
    Threaded::unmarkedCheck() = failUnmarkedThreads;
    // An assertion failure the list does not allow fails the test it happens in.
    AllowedAssertions::install();
    // Data files follow HOME; never a real user's.
    unsetenv("XDG_CONFIG_HOME");
    BrokenDisplay::reportInWords();
    ::Display* atomKeeper = internWindowManagerAtoms();
    XSetErrorHandler(ignoreRefusedRequest);
    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI gui;
        result = RUN_ALL_TESTS();
    }
    if (atomKeeper != nullptr) XCloseDisplay(atomKeeper);
    return result;
}
