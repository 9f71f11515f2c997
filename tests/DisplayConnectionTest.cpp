// A test program whose X connection breaks says so in words and ends, rather than dying of
// SIGPIPE on its next write or ending without a word: connections to an X server of its own.
#include <gtest/gtest.h>
#include "support/WaitFor.h"
#include "support/BrokenDisplay.h"
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>

namespace
{
// A private Xvfb on a free display, killed with the process that started it. `display` is its
// name once it accepts clients, empty when it did not start in time.
struct ShortLivedServer
{
    pid_t pid = -1;
    std::string display;

    ShortLivedServer()
    {
        int number[2];
        if (pipe(number) != 0) return;
        const std::string writeEnd = std::to_string(number[1]);
        pid = fork();
        if (pid == 0)
        {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(number[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", "64x64x24", "-nolisten",
                   "tcp", (char*)nullptr);
            _exit(127);
        }
        close(number[1]);
        // It writes the display's number once it accepts clients; one that failed closes the pipe.
        std::string digits;
        const auto until = juce::Time::getMillisecondCounterHiRes() + kWaitDeadlineMs;
        for (char c = 0; pid > 0 && c != '\n';)
        {
            pollfd p{number[0], POLLIN, 0};
            const int left = (int)(until - juce::Time::getMillisecondCounterHiRes());
            if (left <= 0 || poll(&p, 1, left) <= 0 || read(number[0], &c, 1) != 1) break;
            if (c != '\n') digits += c;
        }
        close(number[0]);
        if (!digits.empty()) display = ":" + digits;
    }
    ~ShortLivedServer() { end(); }

    // Ends the server; true once it has gone, its connections closed with it.
    bool end()
    {
        if (pid <= 0) return true;
        kill(pid, SIGKILL);
        if (!waitFor([&] { return waitpid(pid, nullptr, WNOHANG) == pid; })) return false;
        pid = -1;
        return true;
    }
};
} // namespace

// Each case runs in a program of its own (a death test), which the test program's main set up
// as it sets up every run.
TEST(DisplayConnection, ABrokenConnectionIsReportedInWords)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    enum NotBroken
    {
        kNoServer = 10,
        kNoConnection,
        kNotBroken,
        kRequestAnswered
    };
    struct Case
    {
        const char* name;
        bool (*breakIt)(ShortLivedServer&, ::Display*);
    };
    const Case cases[] = {
        // Xlib reads the end of the connection before it writes.
        {"the server went away", [](ShortLivedServer& server, ::Display*) { return server.end(); }},
        // The connection closes after Xlib found it writable and before it writes, as when the
        // server closes it in that moment: the write fails (SIGPIPE) before any read sees the end.
        {"the connection closed under a write", [](ShortLivedServer& server, ::Display* display)
         { return kill(server.pid, SIGSTOP) == 0 && shutdown(ConnectionNumber(display), SHUT_WR) == 0; }},
    };
    for (const auto& c : cases)
        EXPECT_EXIT(
            {
                ShortLivedServer server;
                if (server.display.empty()) std::_Exit(kNoServer);
                ::Display* display = XOpenDisplay(server.display.c_str());
                if (display == nullptr) std::_Exit(kNoConnection);
                if (!c.breakIt(server, display)) std::_Exit(kNotBroken);
                XInternAtom(display, "TRELON_AFTER_THE_BREAK", False);
                std::_Exit(kRequestAnswered);
            },
            ::testing::ExitedWithCode(BrokenDisplay::kExitCode), "The X connection to :[0-9]+ broke")
            << c.name;
}
