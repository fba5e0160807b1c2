#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/gfx/draw_list.h"
#include "platform/input/key.h"

union SDL_Event;

namespace talvo {

class World;
class SdlWindow;
class FontLibrary;
class DrawListRenderer;

/// What the loop tells its listeners (a session recorder) before the world sees it.
enum class PointerPhase { Down, Move, Up, Cancel };

/// How many frames one pass of the loop may step: a late frame is caught up (play), or each
/// pass steps one frame at the most, so that what comes in between two frames (events pushed
/// after a frame) is handled before the next one, however late the loop runs (tests, timing).
enum class LoopStepping { CatchUp, OneFramePerPass };

struct LoopOptions {
    /// Quit after this many frames have been presented (0: run until asked to quit); each
    /// stepped frame is then presented, changed or not.
    std::int64_t maxFrames = 0;
    LoopStepping stepping = LoopStepping::CatchUp;
    std::function<void(PointerPhase, Vec2 screen, int id)> onPointer;
    std::function<void(const std::string& text)> onText;
    std::function<void()> onBackspace;
    std::function<void(Key key, KeyModifiers modifiers)> onKey;
    /// A key let go (a held key is a hold, as by a finger).
    std::function<void(Key key)> onKeyUp;
    /// Called after each frame the world stepped.
    std::function<void()> onFrame;
    /// Called on every pass of the loop, stepped or idle (a watch of the pack's files); while
    /// one is set the loop sleeps kLongestPassWait at most.
    std::function<void()> onPass;
    static constexpr double kLongestPassWait = 0.05;
};

/// Runs a world in a window: the world steps at a fixed 60 frames a second kept to real time
/// (a late frame is caught up, a long stall dropped), mouse and touch become pointer events
/// in screen pixels from the lower left (a press is cancelled when the window loses focus or
/// the pointer leaves it, or the app goes to the background), the draw list is drawn only when
/// it differs from the one last presented (with the software renderer only the rectangles that
/// changed are drawn and sent to the window). Frames in which the world has nothing due pass
/// without being run, and the loop sleeps until the next one that has, woken by input.
/// Keys go to the world's keyboard focus (Escape too: the game decides what it closes; Enter
/// also ends an input field's editing); closing the window asks the world to quit; F11 toggles
/// full screen. Ends when the world's application says quit.
class GameLoop {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    GameLoop(World& world, SdlWindow& window, FontLibrary& fonts);
    ~GameLoop();

    /// Runs until quit; returns the number of frames presented.
    std::int64_t Run(const LoopOptions& options);

    /// Handles pending window events without stepping (for a run driven from elsewhere).
    void PumpEvents(const LoopOptions& options);
    /// Draws and presents the world's current picture when it changed (or `force`); shows
    /// the window if it is still hidden.
    bool Present(bool force = false);

    const DrawListRenderer& renderer() const { return *renderer_; }
    std::int64_t framesPresented() const { return presented_; }
    std::int64_t framesStepped() const { return stepped_; }

    /// Where the time went, in seconds: stepping the world, making and drawing the picture
    /// (without waiting for the display), and the slowest step plus drawing of one frame, of
    /// all and of those of a scene switch (the frame another scene arrives on and the fade after).
    struct Timing {
        double step = 0;
        double draw = 0;
        double slowestFrame = 0;
        double slowestSwitchFrame = 0;
        double slowestSwitchFrameCpu = 0;  // the main thread's processor time in the slowest such frame
    };
    const Timing& timing() const { return timing_; }

  private:
    void Handle(const SDL_Event& event, const LoopOptions& options);
    void Pointer(PointerPhase phase, Vec2 screen, int id, const LoopOptions& options);
    void CancelPointer(const LoopOptions& options);
    int FingerId(std::int64_t finger, bool add);
    /// SDL's text input runs exactly while an input field takes typing (a touch device shows
    /// its keyboard then).
    void FollowTextFocus();
    /// Sleeps until the frame at clock time `wake` (the next one at the least), `behind`
    /// seconds of the way there already gone; an event ends the wait early where the video
    /// driver can wait for events.
    void Sleep(double wake, double behind, const LoopOptions& options);

    World& world_;
    SdlWindow& window_;
    std::unique_ptr<DrawListRenderer> renderer_;
    DrawList list_;
    std::string lastScene_;  // the scene last presented
    bool dirty_ = true;
    bool mouseDown_ = false;
    bool keepAwake_ = false;
    bool textInput_ = false;
    bool waitsForEvents_ = false;
    std::unordered_map<std::int64_t, int> fingers_;
    std::int64_t presented_ = 0;
    std::int64_t stepped_ = 0;
    int switchFramesLeft_ = 0;  // frames still counted as part of a scene switch
    Timing timing_;
};

}  // namespace talvo
