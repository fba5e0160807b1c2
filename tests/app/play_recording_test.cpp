#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "front/sdl/font_library.h"
#include "front/sdl/game_loop.h"
#include "front/sdl/sdl_window.h"
#include "platform/app/log.h"
#include "scripting/script_fixture.h"
#include "scripting/script_runner.h"
#include "scripting/session_recorder.h"
#include "support/dummy_window.h"

namespace talvo {
namespace {

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// A learner clicks "Start" in a real (dummy-driver) window while the session is recorded;
// the recording, replayed headless, ends in the same scene with the same log.
TEST(PlayRecording, AWindowSessionRecordsAScriptThatReplaysToTheSameEnd) {
    DummyWindow shown(DummyWindow::Sized(960, 540));
    ASSERT_TRUE(shown.Opened());
    SdlWindow& window = shown.window;
    FontLibrary& fonts = shown.fonts;
    ASSERT_EQ(window.PixelSize(), (Vec2{960, 540}));

    auto played = MakeFixtureWorld(5);
    LogCapture playedLog(played->log());
    played->SetScreenSize(window.PixelSize());
    played->scenes().LoadAsync("Menu");
    SessionRecorder recorder(*played);
    recorder.Begin(5);
    LoopOptions loop;
    loop.maxFrames = 40;
    loop.stepping = LoopStepping::OneFramePerPass;  // events pushed after a frame come before the next
    loop.onPointer = [&](PointerPhase phase, Vec2 screen, int id) {
        if (phase == PointerPhase::Down) recorder.PointerDown(screen, id);
        if (phase == PointerPhase::Move) recorder.PointerMove(screen, id);
        if (phase == PointerPhase::Up) recorder.PointerUp(screen, id);
        if (phase == PointerPhase::Cancel) recorder.PointerCancel();
    };
    // Once the menu shows, a press on the Start button's centre (100 reference units below
    // the middle, at half scale, in window coordinates with y down), released 3 frames later.
    int frame = 0;
    loop.onFrame = [&] {
        ++frame;
        if (frame == 5) PushMouse(SDL_MOUSEBUTTONDOWN, 480, 320);
        if (frame == 8) PushMouse(SDL_MOUSEBUTTONUP, 481, 321);
    };
    GameLoop game(*played, window, fonts);
    EXPECT_EQ(game.Run(loop), 40);
    EXPECT_EQ(played->activeScene().name(), "Game");
    std::string script = recorder.Finish();
    EXPECT_NE(script.find("tap \"Start\"\n"), std::string::npos) << script;

    auto replayed = MakeFixtureWorld(1);
    LogCapture replayedLog(replayed->log());
    ScriptRunner runner(*replayed);
    ScriptResult result = runner.Run(Script::Parse(script, "recorded"), "Menu");
    EXPECT_EQ(result.failed, 0) << (result.failures.empty() ? "" : result.failures[0]) << "\n" << script;
    EXPECT_EQ(replayed->activeScene().name(), "Game");
    ASSERT_EQ(playedLog.Lines().size(), replayedLog.Lines().size());
    for (std::size_t i = 0; i < playedLog.Lines().size(); ++i)
        EXPECT_EQ(playedLog.Lines()[i].text, replayedLog.Lines()[i].text);
}

}  // namespace
}  // namespace talvo
