#pragma once
// Tests where threads meet (ports and MIDI input, the instrument emulator, hand-overs, the
// host's and the audio thread, file writers) are marked beside the test:
//
//   THREADED_SUITE(Ports);                                   // every test of the suite
//   THREADED_TEST(DataFolder, TwoWritersAtOnceLeaveOneWholeFile);
//
//   THREADED_INSTANTIATION(Messages, FromInstrument);       // a parameterised suite, by its prefix
//
// The test program turns the marks into a filter ("@threaded", "@unthreaded"), the build gives
// the marked tests the CTest label "threaded", and CI runs that label under ThreadSanitizer.
// Support code that starts a thread meeting the plug-in's calls startsThreads, and the test
// program fails an unmarked test that comes there.
#include <functional>
#include <string>
#include <vector>

namespace Threaded
{
// The filter names the test program answers in place of a gtest filter.
inline const std::string kMarked = "@threaded", kUnmarked = "@unthreaded";

// The gtest patterns marked so far: "Suite.*" for a suite, "Suite.Test" for one test.
inline std::vector<std::string>& patterns()
{
    static std::vector<std::string> marked;
    return marked;
}

inline bool mark(const char* pattern)
{
    patterns().push_back(pattern);
    return true;
}

// Set by the test program before any test runs; unset elsewhere (the benchmarks).
inline std::function<void(const char* what)>& unmarkedCheck()
{
    static std::function<void(const char*)> check;
    return check;
}
inline void startsThreads(const char* what)
{
    if (const auto& check = unmarkedCheck()) check(what);
}
} // namespace Threaded

#define THREADED_SUITE(suite)                                                                                \
    [[maybe_unused]] static const bool threadedSuite_##suite = Threaded::mark(#suite ".*")
#define THREADED_TEST(suite, test)                                                                           \
    [[maybe_unused]] static const bool threadedTest_##suite##_##test = Threaded::mark(#suite "." #test)
#define THREADED_INSTANTIATION(prefix, suite)                                                                \
    [[maybe_unused]] static const bool threadedInstantiation_##prefix##_##suite =                            \
        Threaded::mark(#prefix "/" #suite ".*")
