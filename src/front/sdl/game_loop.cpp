#include "front/sdl/game_loop.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "front/sdl/draw_list_renderer.h"
#include "front/sdl/quit_signals.h"
#include "front/sdl/sdl_window.h"
#include "platform/core/world.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/input_field.h"

namespace talvo {

namespace {

// A stall longer than this (a dragged window, a debugger) is not caught up.
constexpr double kMostBehind = 0.25;
constexpr int kMostStepsPerLoop = 5;
// The longest sleep on an idle screen, in seconds: waiting for events, and where the video
// driver cannot wait for them (off screen), so that a quit request is seen soon.
constexpr double kLongestWait = 1.0;
constexpr double kLongestDelay = 0.1;
// Idle frames let pass at once at the most (after a suspended machine wakes, the clock does
// not run through days of frames).
constexpr double kMostIdle = 3600;
// The frames a scene switch spans from the new scene's arrival: its cover's fade (ten steps of 0.02 s).
constexpr int kSwitchFrames = 18;

Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        default:
            return Key::Other;
    }
}

KeyModifiers ModifiersOf(Uint16 mod) {
    return (mod & KMOD_SHIFT) ? KeyModifiers::Shift : KeyModifiers::None;
}

// This thread's processor time, in seconds: a frame's own work on a loaded machine.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

GameLoop::GameLoop(World& world, SdlWindow& window, FontLibrary& fonts)
    : world_(world),
      window_(window),
      renderer_(std::make_unique<DrawListRenderer>(window.renderer(), fonts)) {}

GameLoop::~GameLoop() = default;

int GameLoop::FingerId(std::int64_t finger, bool add) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!add) return -1;
    int id = 1;  // 0 is the mouse
    for (;; ++id) {
        bool taken = false;
        for (auto& [f, used] : fingers_) taken = taken || used == id;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

void GameLoop::Pointer(PointerPhase phase, Vec2 screen, int id, const LoopOptions& options) {
    if (options.onPointer) options.onPointer(phase, screen, id);
    auto& events = world_.System<EventSystem>();
    switch (phase) {
        case PointerPhase::Down:
            events.PointerDown(screen, id);
            break;
        case PointerPhase::Move:
            events.PointerMove(screen, id);
            break;
        case PointerPhase::Up:
            events.PointerUp(screen, id);
            break;
        case PointerPhase::Cancel:
            events.PointerCancel();
            break;
    }
}

void GameLoop::CancelPointer(const LoopOptions& options) {
    if (!mouseDown_ && fingers_.empty()) return;
    mouseDown_ = false;
    fingers_.clear();
    Pointer(PointerPhase::Cancel, {}, 0, options);
}

void GameLoop::Handle(const SDL_Event& e, const LoopOptions& options) {
    switch (e.type) {
        case SDL_QUIT:
            world_.app().Quit();
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11) {
                if (!e.key.repeat) window_.ToggleFullscreen();
                dirty_ = true;
            } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                if (options.onBackspace) options.onBackspace();
                world_.System<EventSystem>().Backspace();
            } else {
                Key key = KeyOf(e.key.keysym.sym);
                // Held arrows and Tab repeat; a held Enter, Space or Escape presses once, and so
                // does a held switch of any key (its hold is one press, as a HoldButton wants).
                bool scanning = world_.System<FocusSystem>().scanMode() == ScanMode::Scanning;
                bool repeats = !scanning && key != Key::Enter && key != Key::Space && key != Key::Escape &&
                               key != Key::Other;
                if (e.key.repeat && !repeats) break;
                if (options.onKey) options.onKey(key, ModifiersOf(e.key.keysym.mod));
                world_.System<EventSystem>().KeyDown(key, ModifiersOf(e.key.keysym.mod));
            }
            break;
        case SDL_KEYUP:
            // A held key lets go (the quit wants a hold, as by a finger).
            if (e.key.keysym.sym != SDLK_F11 && e.key.keysym.sym != SDLK_BACKSPACE) {
                if (options.onKeyUp) options.onKeyUp(KeyOf(e.key.keysym.sym));
                world_.System<EventSystem>().KeyUp(KeyOf(e.key.keysym.sym));
            }
            break;
        case SDL_TEXTINPUT:
            if (options.onText) options.onText(e.text.text);
            world_.System<EventSystem>().TextInput(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's copies of them as mouse events are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            Pointer(mouseDown_ ? PointerPhase::Down : PointerPhase::Up,
                    window_.WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0,
                    options);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            Pointer(PointerPhase::Move,
                    window_.WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0,
                    options);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            Pointer(phase, window_.TouchToScreen(e.tfinger.x, e.tfinger.y), id, options);
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
                dirty_ = true;
            // A drag must not hang on when its release will never come to this window.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_LEAVE ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                CancelPointer(options);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelPointer(options);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderer_->DropTextures();
            dirty_ = true;
            break;
        default:
            break;
    }
}

void GameLoop::FollowTextFocus() {
    InputField* field = world_.System<EventSystem>().focusedField();
    if ((field != nullptr) == textInput_) return;
    textInput_ = field != nullptr;
    if (!textInput_) {
        SDL_StopTextInput();
        return;
    }
    // Tells an on-screen keyboard or an input method where the text goes.
    Rect r = window_.ScreenToWindow(Canvas::ScreenRectOf(field->node()));
    SDL_Rect where{ClampToInt(r.x), ClampToInt(r.y), ClampToInt(r.width), ClampToInt(r.height)};
    SDL_SetTextInputRect(&where);
    SDL_StartTextInput();
}

void GameLoop::PumpEvents(const LoopOptions& options) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, options);
    if (QuitSignals::Raised()) world_.app().Quit();
}

bool GameLoop::Present(bool force) {
    Uint64 start = SDL_GetPerformanceCounter();
    DrawListBuilder(world_).Build(list_);
    // The software renderer draws into the window's own surface, which keeps its picture
    // between frames: only what changed is drawn and sent. A GL back buffer keeps nothing.
    const bool software = window_.software();
    if (dirty_ || (force && !software)) renderer_->Invalidate();
    // Another scene: the pictures of the last one go before the new one's arrive, and after
    // its first frame whatever it did not draw goes too.
    const std::string& scene = world_.activeScene().name();
    const bool switched = scene != lastScene_;
    if (switched) renderer_->ReleaseSpritesNotIn(list_);
    // The first scene is the start-up, not a switch.
    if (switched && !lastScene_.empty()) switchFramesLeft_ = kSwitchFrames;
    const std::vector<SDL_Rect>& drawn =
        renderer_->DrawChanges(list_, software ? Repaint::Changed : Repaint::Whole);
    if (drawn.empty() && !force) {
        timing_.draw += Seconds(start, SDL_GetPerformanceCounter());
        return false;
    }
    SDL_RenderFlush(window_.renderer());
    timing_.draw += Seconds(start, SDL_GetPerformanceCounter());
    // A window made hidden appears with its first picture, never empty.
    bool hidden = (SDL_GetWindowFlags(window_.window()) & SDL_WINDOW_HIDDEN) != 0;
    if (hidden) SDL_ShowWindow(window_.window());
    if (software && !hidden && !renderer_->drewWhole()) {
        if (!drawn.empty())
            SDL_UpdateWindowSurfaceRects(window_.window(), drawn.data(), static_cast<int>(drawn.size()));
    } else {
        SDL_RenderPresent(window_.renderer());
    }
    // Textures let go and a scene's worth of freed nodes: hand the freed heap back.
    if (switched) renderer_->ReleaseUndrawn();
    if (renderer_->evicted() || switched) {
        lastScene_ = scene;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
    dirty_ = false;
    ++presented_;
    return true;
}

void GameLoop::Sleep(double wake, double behind, const LoopOptions& options) {
    // At least until the next frame: input ends the wait at once where the driver can wait.
    const double now = world_.clock().time();
    const double frames = std::max(1.0, std::ceil((wake - now - 1e-7) / kFrame));
    double seconds = std::min(frames * kFrame - behind, waitsForEvents_ ? kLongestWait : kLongestDelay);
    if (options.onPass) seconds = std::min(seconds, LoopOptions::kLongestPassWait);
    const int ms = std::max(1, static_cast<int>(std::ceil(seconds * 1000)));
    if (!waitsForEvents_) {
        SDL_Delay(static_cast<Uint32>(ms));
        return;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms)) Handle(e, options);
}

std::int64_t GameLoop::Run(const LoopOptions& options) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double behind = kFrame;  // the first frame is stepped at once
    // A run that counts presented frames (for timing) steps every one of them.
    const bool skipIdle = options.maxFrames == 0;
    const char* driver = SDL_GetCurrentVideoDriver();
    waitsForEvents_ = driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0 ||
                                 std::strcmp(driver, "windows") == 0 || std::strcmp(driver, "cocoa") == 0);
    // SDL starts with text input on where there is a hardware keyboard; it follows the focus here.
    SDL_StopTextInput();
    textInput_ = false;
    while (!world_.app().QuitRequested()) {
        PumpEvents(options);
        if (options.onPass) options.onPass();
        Uint64 now = SDL_GetPerformanceCounter();
        behind += static_cast<double>(now - last) / static_cast<double>(frequency);
        last = now;
        world_.SetScreenSize(window_.PixelSize());
        // Frames with nothing due pass at once, however long the loop slept; only a stall
        // with work due is cut short.
        if (skipIdle)
            behind -= world_.SkipIdleFrames(kFrame, static_cast<int>(std::min(behind, kMostIdle) / kFrame)) *
                      kFrame;
        behind = std::min(behind, kMostBehind);
        int steps = 0;
        const int mostSteps = options.stepping == LoopStepping::OneFramePerPass ? 1 : kMostStepsPerLoop;
        double stepBefore = timing_.step;
        double drawBefore = timing_.draw;
        const double cpuBefore = ThreadCpuSeconds();
        while (behind >= kFrame && steps < mostSteps && !world_.app().QuitRequested()) {
            world_.SetScreenSize(window_.PixelSize());
            Uint64 stepStart = SDL_GetPerformanceCounter();
            world_.Step(kFrame);
            timing_.step += Seconds(stepStart, SDL_GetPerformanceCounter());
            behind -= kFrame;
            ++steps;
            ++stepped_;
            if (options.onFrame) options.onFrame();
        }
        FollowTextFocus();
        if (world_.app().KeepScreenAwake() != keepAwake_) {
            keepAwake_ = world_.app().KeepScreenAwake();
            keepAwake_ ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        }
        // Counting presented frames (for timing) presents every stepped frame.
        bool presented = (steps > 0 || dirty_) && Present(options.maxFrames > 0);
        // A frame's work is its step and its drawing; waiting for the display is not.
        if (steps == 1) {
            double frame = timing_.step - stepBefore + timing_.draw - drawBefore;
            timing_.slowestFrame = std::max(timing_.slowestFrame, frame);
            if (switchFramesLeft_ > 0) {
                timing_.slowestSwitchFrame = std::max(timing_.slowestSwitchFrame, frame);
                timing_.slowestSwitchFrameCpu =
                    std::max(timing_.slowestSwitchFrameCpu, ThreadCpuSeconds() - cpuBefore);
            }
        }
        if (steps > 0 && switchFramesLeft_ > 0) --switchFramesLeft_;
        if (options.maxFrames > 0 && presented_ >= options.maxFrames) break;
        // Nothing new on screen: sleep until the next frame with something due (a tween, a
        // routine's wait, a scan step, the sound card's next top-up), or just the next frame
        // when none are skipped.
        if (!presented) Sleep(skipIdle ? world_.NextWake() : world_.clock().time(), behind, options);
    }
    return presented_;
}

}  // namespace talvo
