/*
 * Runs the built talvo binary from a command line, as a user would, and judges it by its exit
 * code, its printed output and the PNG files it writes. A test builds its arguments, often with
 * paths from a temporary folder, passes them to one of the two launch helpers and searches the
 * returned output for exact phrases. The tests share one exit code scheme: 0 for success, 1 when
 * the work itself fails, such as an unknown scene or a failed expectation, and 2 when the command
 * line can't be used. Wording and tallies are matched literally, so a changed message or data
 * script needs its test changed too.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_outcome.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

using Outcome = ProgramOutcome;

// Runs the program headless (SDL's dummy drivers) and collects what it prints.
Outcome Talvo(const std::string& args) {
    // The assignments before the binary's path are shell syntax and hold for this one command, so
    // the test process keeps its own environment. The arguments are appended as plain text and
    // split at spaces.
    return ProgramOutcome::Run(std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + TALVO_BINARY +
                               " " + args);
}

const std::string kPack = std::string(TALVO_SOURCE_DIR) + "/tests/app/data/fixture_pack";

// Owns a folder for the length of a test. The paths it hands out are plain strings and stop being
// valid when the object goes out of scope.
class TempDir {
  public:
    TempDir() {
        // The process id keeps test processes running at the same time apart, and the counter
        // keeps folders within one process apart.
        path_ = fs::temp_directory_path() /
                ("talvo_app_" + std::to_string(::getpid()) + "_" + std::to_string(next_++));
        fs::create_directories(path_);
    }
    // Removes the tree recursively, so files the program wrote there go as well as those written
    // by File.
    ~TempDir() { fs::remove_all(path_); }
    // With no text it only builds the path and creates nothing. Tests use that to name an output
    // the program will write, or a script that must not exist.
    std::string File(const std::string& name, const std::string& text = "") const {
        auto p = path_ / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program is started to read it.
        if (!text.empty()) std::ofstream(p) << text;
        return p.string();
    }

  private:
    fs::path path_;
    static inline int next_ = 0;
};

using Pixel = std::array<int, 4>;

// The RGBA of a pixel of a PNG file (y from the top).
class Png {
  public:
    // A file that can't be loaded leaves surface_ null instead of throwing, so callers check ok()
    // before the size or a pixel, which dereference it.
    explicit Png(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        // RGBA32 puts the bytes in the order R, G, B, A on either endianness, which At relies on
        // whatever format the PNG was stored in.
        if (loaded) surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // The conversion returns a new surface, so the loaded one is released here whether or not
        // the conversion worked.
        if (loaded) SDL_FreeSurface(loaded);
    }
    ~Png() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Pixel At(int x, int y) const {
        // Rows are stepped by pitch, which counts bytes and may include padding. With a pitch of
        // 3840, pixel (180, 170) starts at byte 170 * 3840 + 180 * 4 = 653520. Nothing checks
        // bounds, so x and y must lie inside the picture.
        auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

TEST(TalvoProgram, EveryCommandExplainsItself) {
    Outcome top = Talvo("--help");
    EXPECT_EQ(top.code, 0);
    EXPECT_NE(top.output.find("usage: talvo COMMAND"), std::string::npos) << top.output;
    for (const char* command : {"play", "shot", "run", "check", "new"}) {
        SCOPED_TRACE(command);
        Outcome help = Talvo(std::string(command) + " --help");
        EXPECT_EQ(help.code, 0);
        EXPECT_NE(help.output.find(std::string("usage: talvo ") + command), std::string::npos) << help.output;
    }
    for (const char* command : {"play", "shot", "run"}) {  // the commands that run the game
        Outcome help = Talvo(std::string(command) + " --help");
        EXPECT_NE(help.output.find("--log"), std::string::npos) << help.output;
    }
    // Three unusable command lines: an unknown command, shot without its scene and output file,
    // and an option without its value.
    EXPECT_EQ(Talvo("fly").code, 2);
    EXPECT_EQ(Talvo("shot " + kPack).code, 2);
    EXPECT_EQ(Talvo("play --frames").code, 2);
}

TEST(TalvoProgram, NumbersOutOfTheirRangeAndAMissingRecordFolderStopBeforePlay) {
    // The values sit at or far past the limits: 0 is one below the smallest frame count, and
    // 4294967296 is one above the largest seed.
    struct Case {
        std::string args;
        const char* says;
    } cases[] = {
        {"play --frames 1e30 " + kPack, "--frames wants a whole number from 1 to 2147483647, not 1e30"},
        {"play --frames 0 " + kPack, "--frames wants a whole number from 1 to 2147483647, not 0"},
        {"play --seed 1e30 " + kPack, "--seed wants a whole number from 1 to 4294967295, not 1e30"},
        {"play --seed 4294967296 " + kPack,
         "--seed wants a whole number from 1 to 4294967295, not 4294967296"},
        {"play --record /nonexistent/talvo/x.script " + kPack,
         "--record wants a file in a folder that exists, not /nonexistent/talvo/x.script"},
        {"shot " + kPack + " Menu /tmp/x.png --after 1e9",
         "--after wants seconds, a number from 0 to 600, not 1e9"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome out = Talvo(c.args);
        EXPECT_EQ(out.code, 2);
        EXPECT_NE(out.output.find(c.says), std::string::npos) << out.output;
        EXPECT_NE(out.output.find("usage: talvo"), std::string::npos) << out.output;
    }
}

TEST(TalvoProgram, ShotDrawsASceneWithoutADisplay) {
    TempDir dir;
    std::string out = dir.File("shapes.png");
    Outcome shot = Talvo("shot " + kPack + " Shapes " + out + " --size 960x540 --after 0.1");
    ASSERT_EQ(shot.code, 0) << shot.output;
    Png png(out);
    // An assertion rather than an expectation, because the size and pixel reads below would
    // dereference a null surface.
    ASSERT_TRUE(png.ok());
    ASSERT_EQ(png.width(), 960);
    ASSERT_EQ(png.height(), 540);
    EXPECT_EQ(png.At(180, 170), (Pixel{255, 0, 0, 255}));  // the red bar, at half scale
    EXPECT_EQ(png.At(300, 170), (Pixel{0, 0, 0, 255}));
    // Half of 255 is about 128, and the tolerance of 3 absorbs rounding in the alpha and the
    // blend.
    Pixel green = png.At(780, 170);  // a green picture at half alpha over black
    EXPECT_EQ(green[0], 0);
    EXPECT_NEAR(green[1], 128, 3);
    int ink = 0;  // "Hello" under the centre
    // Samples the single row y = 395 and adds 1 for each pixel whose red is above 128, so it
    // proves bright text is there without fixing the glyph shapes.
    for (int x = 380; x < 580; ++x) ink += png.At(x, 395)[0] > 128;
    EXPECT_GT(ink, 10);

    EXPECT_EQ(Talvo("shot " + kPack + " Nowhere " + out).code, 1);
    EXPECT_EQ(Talvo("shot " + kPack + " Shapes " + out + " --size 10by10").code, 2);
    EXPECT_EQ(Talvo("shot /nonexistent Shapes " + out).code, 1);
}

TEST(TalvoProgram, RunReportsFailedLinesAndTheTally) {
    TempDir dir;
    std::string shot = dir.File("menu.png");
    std::string script = dir.File("menu.script",
                                  "# the menu of the fixture pack\n"
                                  "start Menu\n"
                                  "expect text name:Title \"Menu\"\n"
                                  "expect text name:Title \"Main\"\n"
                                  "tap \"Go\"\n"
                                  "expect count tag:Choice 2\n"
                                  "shot " +
                                      shot + "\n");
    Outcome run = Talvo("run " + kPack + " " + script);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find(script + ":4: expected text \"Main\", found \"Menu\"\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(script + ":6: expected 2 shown tag:Choice, found 1\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\n4 passed, 2 failed\n"), std::string::npos) << run.output;
    // The shot is the script's last command, after both failures, so the picture's existence shows
    // that a failed line doesn't end the run.
    EXPECT_TRUE(Png(shot).ok());

    std::string good = dir.File("good.script", "expect scene Shapes\nwait 0.5\n");
    Outcome ok = Talvo("run " + kPack + " " + good);
    EXPECT_EQ(ok.code, 0) << ok.output;
    EXPECT_NE(ok.output.find("2 passed, 0 failed"), std::string::npos);
    // File is given no text here, so the script doesn't exist. That counts as a bad command line
    // (2), not as a failed run (1).
    EXPECT_EQ(Talvo("run " + kPack + " " + dir.File("missing.script")).code, 2);
}

TEST(TalvoProgram, ALearnerScriptWalksTheDemoPackIntoATopic) {
    std::string source = TALVO_SOURCE_DIR;
    Outcome run = Talvo("run " + source + "/content/demo " + source + "/tests/app/data/demo_walk.script");
    EXPECT_EQ(run.code, 0) << run.output;
    // The tally is tied to demo_walk.script: adding or removing a counted line there means
    // changing this number.
    EXPECT_NE(run.output.find("17 passed, 0 failed"), std::string::npos) << run.output;
}

TEST(TalvoProgram, AScriptChecksAMatchingLinesState) {
    std::string source = TALVO_SOURCE_DIR;
    Outcome run =
        Talvo("run " + source + "/content/demo " + source + "/tests/app/data/matching_lines.script");
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("16 passed, 2 failed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("matching_lines.script:19: expected path:GameCanvas/Left/Left3 line connected, "
                              "found it idle"),
              std::string::npos)
        << run.output;
    // Line 21 holds: the fish's line ends on its own word. Line 22 names another word.
    EXPECT_EQ(run.output.find("matching_lines.script:21:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("matching_lines.script:22: expected path:GameCanvas/Left/Left1 line ending on "
                              "\"Farm\", found its end at 1160.0,470.0"),
              std::string::npos)
        << run.output;
}

TEST(TalvoProgram, AScriptReadsTheGamesStateAndSound) {
    std::string source = TALVO_SOURCE_DIR;
    Outcome run = Talvo("run " + source + "/content/demo " + source + "/tests/app/data/game_state.script");
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("21 passed, 2 failed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("game_state.script:23: expected flow-index 1, found \"0\""), std::string::npos)
        << run.output;
    // The phrase stops inside the parenthesis, so the list of channels that follows can change
    // without breaking the test.
    EXPECT_NE(
        run.output.find("game_state.script:24: expected a state volume:radio, found radio (the channels"),
        std::string::npos)
        << run.output;
}

// The worked examples of docs/scripts.md are scripts: each runs on the demo pack with no failure.
TEST(TalvoProgram, TheScriptGuidesExamplesPassOnTheDemoPack) {
    std::string source = TALVO_SOURCE_DIR;
    std::ifstream guide(source + "/docs/scripts.md");
    ASSERT_TRUE(guide) << "docs/scripts.md";
    std::vector<std::string> examples;
    bool inside = false;
    for (std::string line; std::getline(guide, line);) {
        // Only a line that is exactly this fence opens an example, so code blocks in other
        // languages are passed over.
        if (!inside && line == "```script") {
            inside = true;
            examples.emplace_back();
        } else if (inside && line == "```") {
            inside = false;
        } else if (inside) {
            // getline drops the newline, so it is put back. back() is valid because inside becomes
            // true only together with a new entry.
            examples.back() += line + "\n";
        }
    }
    // Without a minimum, a guide whose fences no longer match would give an empty list and the
    // loop below would pass having run nothing.
    EXPECT_GE(examples.size(), 8u);  // one for each activity family and one for the topic choice
    TempDir dir;
    for (std::size_t i = 0; i < examples.size(); ++i) {
        SCOPED_TRACE(examples[i]);
        std::string file = dir.File("example" + std::to_string(i) + ".script", examples[i]);
        Outcome run = Talvo("run " + source + "/content/demo " + file);
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_NE(run.output.find(" passed, 0 failed"), std::string::npos) << run.output;
    }
}

TEST(TalvoProgram, PlayPresentsFramesInAWindow) {
    Outcome play = Talvo("play " + kPack + " --frames 3 --scene Menu");
    EXPECT_EQ(play.code, 0) << play.output;
    EXPECT_NE(play.output.find("3 frames presented"), std::string::npos) << play.output;
    EXPECT_EQ(Talvo("play " + kPack + " --frames 2 --scene Nowhere").code, 1);
}

// The program as a user starts it, with this environment instead of the tests' dummy drivers.
Outcome TalvoIn(const std::string& environment, const std::string& args) {
    // env removes the four variables first and then applies the assignments, so a driver named in
    // environment still takes effect while anything inherited from the caller's session does not.
    return ProgramOutcome::Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER " +
                               environment + " " + TALVO_BINARY + " " + args);
}

TEST(TalvoProgram, PlayWithoutADisplaySaysSoAndStops) {
    Outcome play = TalvoIn("", "play " + kPack + " --frames 3 --scene Menu");
    EXPECT_EQ(play.code, 1) << play.output;
    EXPECT_NE(play.output.find("talvo play: no display found"), std::string::npos) << play.output;
    EXPECT_EQ(play.output.find("frames presented"), std::string::npos) << play.output;
}

TEST(TalvoProgram, PlayWithoutASoundDeviceSaysSoInOneLineAndPlaysOn) {
    // ALSA with no configuration and no card: its library would print a screenful.
    Outcome play = TalvoIn("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/nonexistent",
                           "play " + kPack + " --frames 3 --scene Menu");
    EXPECT_EQ(play.code, 0) << play.output;
    EXPECT_NE(play.output.find("3 frames presented"), std::string::npos) << play.output;
    EXPECT_EQ(play.output.find("ALSA lib"), std::string::npos) << play.output;
    int lines = 0;
    // Counts occurrences of the word, resuming one character past each hit, so a warning repeated
    // for each frame or sound would give more than 1.
    for (std::size_t at = play.output.find("silently"); at != std::string::npos;
         at = play.output.find("silently", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1) << play.output;
    // It plays on without sound: a warning, not an error.
    EXPECT_NE(play.output.find("[warning] Audio device"), std::string::npos) << play.output;
    EXPECT_EQ(play.output.find("[error]"), std::string::npos) << play.output;
}

TEST(TalvoProgram, PlayPrintsOnlyWarningsAndErrorsUnlessAskedForTheLog) {
    const std::string demo = std::string(TALVO_SOURCE_DIR) + "/content/demo";
    Outcome quiet = Talvo("play " + demo + " --frames 20");
    EXPECT_EQ(quiet.code, 0) << quiet.output;
    std::istringstream lines(quiet.output);
    for (std::string line; std::getline(lines, line);) {
        // The timing report --frames asks for, and warnings: nothing else.
        bool timing = line.rfind("talvo play: ", 0) == 0;
        // rfind with position 0 can match only at the start, which makes it a prefix test. A blank
        // line has neither prefix and fails too.
        EXPECT_TRUE(timing || line.rfind("[warning] ", 0) == 0) << line;
    }
    // The same run with --log must show an info line, which proves the quiet run had something to
    // hold back.
    Outcome everything = Talvo("play " + demo + " --frames 20 --log");
    EXPECT_EQ(everything.code, 0) << everything.output;
    EXPECT_NE(everything.output.find("[info] "), std::string::npos) << everything.output;
}

}  // namespace
}  // namespace talvo
