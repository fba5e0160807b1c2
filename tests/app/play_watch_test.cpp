// `talvo play --watch` as a whole process (dummy video driver): a record edited while the game
// runs is read again within a generous bound, the time it took is printed, and a file broken
// mid-edit leaves the game running until it is asked to quit.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/pack_copy.h"

namespace talvo {
namespace {

using Clock = std::chrono::steady_clock;

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

/// Waits up to `most` for the log to hold `count` lines with `what`; the time it took, or -1.
double WaitFor(const std::string& log, const std::string& what, int count, std::chrono::seconds most) {
    const auto start = Clock::now();
    while (Clock::now() - start < most) {
        if (Count(Read(log), what) >= count)
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

TEST(PlayWatch, AnEditedRecordIsReadAgainWhileTheGameRunsAndABrokenOneDoesNotStopIt) {
    PackCopy pack(std::string(TALVO_SOURCE_DIR) + "/content/demo", "watch");
    const std::string log = pack.path() + ".log";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execl(TALVO_BINARY, TALVO_BINARY, "play", pack.path().c_str(), "--watch", "--log", "--seed", "3",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Watching once the log says so (with --log).
    if (WaitFor(log, "Watching the ", 1, std::chrono::seconds(60)) < 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        FAIL() << "not watching within 60 s\n" << Read(log);
    }
    const std::string reread = "Pack read again";
    EXPECT_EQ(Count(Read(log), reread), 0);

    EXPECT_TRUE(pack.Replace("records/lessons/how_plants_grow/a2/q1.json", "What does a seed need to grow?",
                             "What does a bean need to grow?"));
    double seen = WaitFor(log, reread, 1, std::chrono::seconds(5));
    EXPECT_GE(seen, 0) << "not read again within 5 s\n" << Read(log);
    std::printf("play --watch: an edited record read again %.0f ms after it was written\n", seen);

    EXPECT_TRUE(pack.Replace("records/lessons/how_plants_grow/a2/holder.json", "{", "{,"));
    EXPECT_GE(WaitFor(log, reread, 2, std::chrono::seconds(5)), 0) << Read(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "the game stopped\n" << Read(log);

    ::kill(child, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 400 && ended == 0; ++i) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "still playing 20 s after the signal";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(log);
    std::remove(log.c_str());
}

}  // namespace
}  // namespace talvo
