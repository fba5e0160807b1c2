#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/program_outcome.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

const std::string kPack = std::string(TALVO_SOURCE_DIR) + "/tests/app/data/fixture_pack";

ProgramOutcome Talvo(const std::string& args) {
    return ProgramOutcome::Run(std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + TALVO_BINARY +
                               " " + args);
}

class Folder {
  public:
    Folder() {
        path_ = fs::temp_directory_path() /
                ("talvo_script_files_" + std::to_string(::getpid()) + "_" + std::to_string(next_++));
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream((path_ / name).string(), std::ios::binary) << text;
        return (path_ / name).string();
    }
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
    static inline int next_ = 0;
};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only a regular file of bounded size holding a command is a script: a device, a FIFO and a
// folder are refused at once (before, /dev/zero grew without end, a FIFO waited for ever and
// a folder passed with 0 lines).
TEST(TalvoRunScripts, OnlyARegularFileWithCommandsIsAScript) {
    Folder folder;
    std::string fifo = folder.Path("pipe.script");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string big = folder.Write("big.script", std::string(16 * 1024 * 1024 + 1, '#'));
    struct Case {
        std::string path;
        std::string says;
    };
    const Case cases[] = {
        {"/dev/zero", "/dev/zero is not a script file (a script is a regular file)"},
        {fifo, fifo + " is not a script file"},
        {folder.Path(""), "is not a script file"},
        {folder.Write("empty.script", ""), "holds no commands (an empty script checks nothing)"},
        {folder.Write("comments.script", "# only a note\n\n"), "holds no commands"},
        {big, big + " is longer than a script may be (16 MB)"},
        {folder.Path("missing.script"), "cannot read " + folder.Path("missing.script")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ProgramOutcome run = Talvo("run " + kPack + " " + c.path);
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_NE(run.output.find("talvo run: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("passed"), std::string::npos) << run.output;
    }
}

// A script's shot writes a new file or replaces an earlier shot, never another file and never
// through a link.
TEST(TalvoRunScripts, ShotsWriteOnlyNewFilesOrEarlierShotsAndNeverThroughALink) {
    Folder folder;
    std::string notes = folder.Write("notes.txt", "a teacher's notes\n");
    std::string target = folder.Write("target.txt", "kept\n");
    std::string link = folder.Path("link.png");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    std::string fresh = folder.Path("fresh.png");
    std::string script = folder.Write("shots.script", "start Shapes\nshot " + fresh + "\nshot " + fresh +
                                                          "\nshot " + notes + "\nshot " + link + "\n");
    ProgramOutcome run = Talvo("run " + kPack + " " + script);
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find(script + ":4: expected to write " + notes + ", found " + notes +
                              " is there and is not a PNG picture"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(script + ":5: expected to write " + link + ", found " + link + " is a link"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("3 passed, 2 failed"), std::string::npos) << run.output;
    EXPECT_EQ(Read(notes), "a teacher's notes\n");
    EXPECT_EQ(Read(target), "kept\n");
    EXPECT_EQ(Read(fresh).substr(1, 3), "PNG");
    // Nothing is left beside the shots.
    int files = 0;
    for (auto& entry : fs::directory_iterator(fs::path(fresh).parent_path()))
        files += fs::is_regular_file(entry.symlink_status()) ? 1 : 0;
    EXPECT_EQ(files, 4);  // notes, target, the script and the shot
}

// `talvo shot` writes as a script's shot does: a new file or an earlier picture, never another
// file and never through a link.
TEST(TalvoShotCommand, WritesOnlyNewFilesOrEarlierShotsAndNeverThroughALink) {
    Folder folder;
    std::string notes = folder.Write("notes.txt", "a teacher's notes\n");
    std::string target = folder.Write("target.txt", "kept\n");
    std::string link = folder.Path("link.png");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    std::string fresh = folder.Path("fresh.png");
    struct Case {
        std::string out;
        int code;
        std::string says;
    };
    const Case cases[] = {
        {fresh, 0, "-> " + fresh},
        {fresh, 0, "-> " + fresh},  // an earlier shot is replaced
        {notes, 1, notes + " is there and is not a PNG picture"},
        {link, 1, link + " is a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        ProgramOutcome shot = Talvo("shot " + kPack + " Shapes " + c.out + " --size 64x36");
        EXPECT_EQ(shot.code, c.code) << shot.output;
        EXPECT_NE(shot.output.find(c.says), std::string::npos) << shot.output;
    }
    EXPECT_EQ(Read(notes), "a teacher's notes\n");
    EXPECT_EQ(Read(target), "kept\n");
    EXPECT_EQ(Read(fresh).substr(1, 3), "PNG");
    int files = 0;
    for (auto& entry : fs::directory_iterator(fs::path(fresh).parent_path()))
        files += fs::is_regular_file(entry.symlink_status()) ? 1 : 0;
    EXPECT_EQ(files, 3);  // notes, target and the shot
}

// `talvo play --record` under an off-screen video driver, ended by a signal: the game quits
// through its own path and the recording is complete. SIGINT is also tried as a shell's
// background job receives it (ignored when the program starts), which the game overrides.
TEST(TalvoPlayRecording, EndsCleanlyOnSigtermAndSigintUnderEveryHeadlessDriver) {
    struct Case {
        const char* driver;
        int signal;
        bool startsIgnored;
    };
    const Case cases[] = {
        {"dummy", SIGTERM, false},     {"dummy", SIGINT, false},     {"dummy", SIGINT, true},
        {"offscreen", SIGTERM, false}, {"offscreen", SIGINT, false}, {"offscreen", SIGINT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + " " + strsignal(c.signal) +
                     (c.startsIgnored ? " (ignored)" : ""));
        Folder folder;
        std::string recording = folder.Path("session.script");
        std::string output = folder.Path("output.txt");
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv("SDL_VIDEODRIVER", c.driver, 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (c.startsIgnored) ::signal(SIGINT, SIG_IGN);
            int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::execl(TALVO_BINARY, TALVO_BINARY, "play", kPack.c_str(), "--seed", "3", "--record",
                    recording.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Playing once the recording's first lines are on disk; then a little more play.
        bool playing = false;
        for (int i = 0; i < 600 && !playing; ++i) {
            playing = Read(recording).find("seed 3\n") != std::string::npos;
            if (!playing) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(playing) << Read(output);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(child, c.signal);
        int status = 0;
        pid_t ended = 0;
        for (int i = 0; i < 400 && ended == 0; ++i) {
            ended = ::waitpid(child, &status, WNOHANG);
            if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (ended == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "still playing 20 s after the signal";
            continue;
        }
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << Read(output);
        EXPECT_EQ(WEXITSTATUS(status), 0) << Read(output);
        std::string script = Read(recording);
        EXPECT_EQ(script.rfind("# a learner's session", 0), 0u) << script;
        EXPECT_NE(script.find("\nexpect scene "), std::string::npos) << script;
        EXPECT_EQ(script.back(), '\n') << script;
        EXPECT_NE(Read(output).find("talvo play: session written to " + recording), std::string::npos)
            << Read(output);
    }
}

}  // namespace
}  // namespace talvo
