#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "command_line.h"
#include "commands.h"
#include "front/sdl/font_library.h"
#include "front/sdl/game_loop.h"
#include "front/sdl/heap_policy.h"
#include "front/sdl/pack_watcher.h"
#include "front/sdl/quit_signals.h"
#include "front/sdl/sdl_audio_device.h"
#include "front/sdl/sdl_context.h"
#include "front/sdl/sdl_window.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/world.h"
#include "platform/ui/focus_system.h"
#include "scripting/pack_run.h"
#include "scripting/session_recorder.h"

namespace talvo {

namespace {

const char* kPlayUsage =
    "usage: talvo play [PACK] [--scene NAME] [--frames N] [--record FILE] [--fullscreen] [--seed N]\n"
    "                  [--scan] [--renderer gl|software] [--stats] [--log] [--watch]\n"
    "  Plays the game in a window (1280x720, resizable; F11 full screen) from the pack's first\n"
    "  scene. Tab and the arrows move the keyboard focus, Enter and Space press, Escape closes a\n"
    "  panel. Quitting (the start screen's button, or Escape there) wants a 1.5 s hold.\n"
    "  PACK defaults to the demo pack installed with the program, else the one next to it or in\n"
    "  the sources.\n"
    "  --scene NAME   starts that scene on its own\n"
    "  --frames N     quits after N frames have been presented (for timing; prints the figures)\n"
    "  --record FILE  writes what the learner did as a learner script for talvo run\n"
    "  --fullscreen   starts full screen\n"
    "  --scan         one-switch play: the focus steps every 1.5 s and any key presses\n"
    "  --seed N       seeds the game's random choices (a recording notes the seed it used)\n"
    "  --renderer R   gl or software; by default GL where a GPU draws it, else software\n"
    "  --stats        prints the frame figures at the end however play ends (quit, window\n"
    "                 closed, Ctrl+C or SIGTERM): time per frame stepping and drawing, the\n"
    "                 slowest frame of all and of a scene switch (and the processor time\n"
    "                 of the slowest one there), resident memory\n"
    "  --log          prints every log line to standard error (by default warnings and errors only)\n"
    "  --watch        reads the pack again when one of its files changes (a lesson rebuilt, a record\n"
    "                 edited) and restarts the scene in play, keeping the topic and its place;\n"
    "                 the errors found are shown over the game\n";

// The process's resident memory now and at its peak, from the kernel's status file.
std::string ResidentMemory() {
    // Both figures stay "?" when the file cannot be opened or lacks the lines.
    std::ifstream status("/proc/self/status");
    std::string line, now = "?", peak = "?";
    while (std::getline(status, line)) {
        // Reads the number after the colon as kilobytes: "VmRSS:  20480 kB" becomes "20.0 MB", as
        // 20480 / 1024 = 20.
        auto value = [&] {
            std::istringstream in(line.substr(line.find(':') + 1));
            long kb = 0;
            in >> kb;
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.1f MB", kb / 1024.0);
            return std::string(buffer);
        };
        if (line.rfind("VmRSS:", 0) == 0) now = value();
        if (line.rfind("VmHWM:", 0) == 0) peak = value();
    }
    return now + " (peak " + peak + ")";
}

// Whether the environment names a display to open a window on (or asks SDL for a driver itself).
bool DisplayNamed() {
    // A variable that is set but empty counts as not set.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// SDL chose a driver that shows nothing, though nobody asked for it.
bool OffScreenDriver() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver named through SDL_VIDEODRIVER is the user's own choice, so "dummy" or "offscreen"
    // is accepted when asked for. With no current driver there is nothing to judge, and sdl.ok()
    // covers a failed start.
    if (!driver || (asked && *asked)) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

}  // namespace

int PlayCommand(const std::vector<std::string>& args, const char* argv0) {
    auto started = std::chrono::steady_clock::now();
    HeapPolicy::ForPictures();  // before the pack loads: see the class
    CommandLine line(args, {"--scene", "--frames", "--record", "--seed", "--renderer"},
                     {"--help", "-h", "--fullscreen", "--scan", "--stats", "--log", "--watch"});
    if (line.Has("--help")) {
        std::printf("%s", kPlayUsage);
        return 0;
    }
    if (!line.ok() || line.words().size() > 1) {
        std::fprintf(stderr, "talvo play: %s\n%s",
                     line.ok() ? "takes one PACK at most" : line.error().c_str(), kPlayUsage);
        return 2;
    }
    constexpr NumberRange kFrames{NumberKind::Whole, 1, 2147483647.0};
    constexpr NumberRange kSeed{NumberKind::Whole, 1, 4294967295.0};
    double frames = 0;
    if (line.Has("--frames") && !CommandLine::ParseNumber(line.Value("--frames"), kFrames, frames)) {
        std::fprintf(stderr, "talvo play: --frames wants %s, not %s\n%s", kFrames.Describe().c_str(),
                     line.Value("--frames").c_str(), kPlayUsage);
        return 2;
    }
    double seedValue = 0;
    if (line.Has("--seed") && !CommandLine::ParseNumber(line.Value("--seed"), kSeed, seedValue)) {
        std::fprintf(stderr, "talvo play: --seed wants %s, not %s\n%s", kSeed.Describe().c_str(),
                     line.Value("--seed").c_str(), kPlayUsage);
        return 2;
    }
    // The recording is written as play goes: a folder that isn't there is told before play starts.
    if (line.Has("--record")) {
        std::filesystem::path folder = std::filesystem::path(line.Value("--record")).parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "talvo play: --record wants a file in a folder that exists, not %s\n%s",
                         line.Value("--record").c_str(), kPlayUsage);
            return 2;
        }
    }
    // Ctrl+C and SIGTERM end the game through its own quit, under any video driver, so that a
    // recording is closed and the window and sound shut down.
    QuitSignals::Install();
    // A recording must name its seed; without one asked for, take one from the clock.
    auto seed = static_cast<std::uint32_t>(seedValue);
    if (seed == 0)
        seed = static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() %
                                          2147483647) +
               1;
    RendererChoice renderer = RendererChoice::Automatic;
    if (line.Has("--renderer")) {
        const std::string& name = line.Value("--renderer");
        if (name == "gl") {
            renderer = RendererChoice::Gl;
        } else if (name == "software") {
            renderer = RendererChoice::Software;
        } else {
            std::fprintf(stderr, "talvo play: --renderer wants gl or software, not %s\n", name.c_str());
            return 2;
        }
    }
    std::string pack = line.words().empty() ? DefaultPack(argv0) : line.words()[0];
    if (pack.empty()) {
        std::fprintf(stderr, "talvo play: no demo pack found beside the program; name a PACK\n");
        return 1;
    }

    // Without a display SDL would fall back to drawing off screen: a window nobody sees, until
    // killed.
    if (!DisplayNamed()) {
        std::fprintf(stderr,
                     "talvo play: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "talvo shot and talvo run draw without one\n");
        return 1;
    }
    // The pack loads while SDL, the window and its renderer start (it needs none of them); the
    // window stays hidden until the loop presents its first picture. Every way out below
    // waits for the load (the thread joins as it goes); SDL, made first, ends last.
    std::optional<SdlContext> sdlSlot;
    PackRun run;
    PackRunOptions options;
    options.seed = seed;
    options.terminalLog = true;
    if (line.Has("--log")) options.terminalVerbosity = LogVerbosity::Everything;
    std::string loadError;
    bool loaded = false;
    // What the first frame needs is made ready there too (its services' templates, the music
    // decoded), and the font files read (whole, to check them): SDL_ttf opens them afterwards.
    FontLibrary::Files fontFiles;
    std::jthread loader([&] {
        loaded = run.Load(pack, options, loadError);
        if (!loaded) return;
        std::jthread fonts([&] { fontFiles = FontLibrary::Choose(run.FontFolders()); });
        run.PrepareFirstFrame();
    });
    SdlContext& sdl = sdlSlot.emplace(SdlContext::Video | SdlContext::Audio);
    if (sdl.ok() && OffScreenDriver()) {
        std::fprintf(stderr,
                     "talvo play: no display found (SDL could only draw off screen, with its %s driver)\n",
                     SDL_GetCurrentVideoDriver());
        return 1;
    }
    if (!sdl.ok()) {
        std::fprintf(stderr, "talvo play: %s\n", sdl.error().c_str());
        return 1;
    }
    SdlWindow window;
    WindowOptions windowOptions;
    windowOptions.fullscreen = line.Has("--fullscreen");
    windowOptions.renderer = renderer;
    windowOptions.shown = WindowShown::WithFirstFrame;
    std::string error;
    bool opened = window.Open(windowOptions, error);
    loader.join();
    if (!loaded) {
        std::fprintf(stderr, "talvo play: %s\n", loadError.c_str());
        return 1;
    }
    if (!opened) {
        std::fprintf(stderr, "talvo play: %s\n", error.c_str());
        return 1;
    }
    World& world = run.world();
    std::string scene = line.Has("--scene") ? line.Value("--scene") : run.firstScene();
    if (!world.scenes().Has(scene)) {
        std::fprintf(stderr, "talvo play: the pack has no scene %s\n", scene.c_str());
        return 1;
    }

    world.log().Info(window.RendererReason());
    // One line when there is no sound: the mixer names the device's failure itself.
    if (!sdl.audio())
        world.log().Warning("No sound device (" + sdl.audioError() + "): playing silently");
    else
        world.System<AudioMixer>().SetDevice(std::make_unique<SdlAudioDevice>());
    FontLibrary fonts;
    if (!fonts.Open(fontFiles)) world.log().Error("No font found: text is not drawn");

    world.SetScreenSize(window.PixelSize());
    if (line.Has("--scan")) world.System<FocusSystem>().SetScanMode(ScanMode::Scanning);
    world.scenes().LoadAsync(scene);
    std::unique_ptr<SessionRecorder> recorder;
    LoopOptions loopOptions;
    loopOptions.maxFrames = static_cast<std::int64_t>(frames);
    // A timing run presents every frame it steps, one a pass, as a test's run does.
    if (loopOptions.maxFrames > 0) loopOptions.stepping = LoopStepping::OneFramePerPass;
    if (line.Has("--record")) {
        recorder = std::make_unique<SessionRecorder>(world);
        recorder->Begin(seed, line.Has("--scene") ? scene : "");
        // Written line by line from here: a session that ends by a kill keeps what came before.
        if (!recorder->Open(line.Value("--record"), error)) {
            std::fprintf(stderr, "talvo play: %s\n", error.c_str());
            return 1;
        }
        loopOptions.onPointer = [&recorder](PointerPhase phase, Vec2 screen, int id) {
            switch (phase) {
                case PointerPhase::Down:
                    recorder->PointerDown(screen, id);
                    break;
                case PointerPhase::Move:
                    recorder->PointerMove(screen, id);
                    break;
                case PointerPhase::Up:
                    recorder->PointerUp(screen, id);
                    break;
                case PointerPhase::Cancel:
                    recorder->PointerCancel();
                    break;
            }
        };
        loopOptions.onFrame = [&recorder] { recorder->FrameStepped(); };
        loopOptions.onText = [&recorder](const std::string& text) { recorder->TextInput(text); };
        loopOptions.onBackspace = [&recorder] { recorder->Backspace(); };
        loopOptions.onKey = [&recorder](Key key, KeyModifiers modifiers) {
            recorder->KeyDown(key, modifiers);
        };
        loopOptions.onKeyUp = [&recorder](Key key) { recorder->KeyUp(key); };
    }

    std::unique_ptr<PackWatcher> watcher;
    if (line.Has("--watch")) {
        watcher = std::make_unique<PackWatcher>();
        if (!watcher->Watch(pack, error)) {
            std::fprintf(stderr, "talvo play: %s\n", error.c_str());
            return 1;
        }
        world.log().Info("Watching the " + std::to_string(watcher->foldersWatched()) + " folders of " + pack);
        loopOptions.onPass = [&watcher, &run, &world] {
            if (!watcher->Changed(PackWatcher::Clock::now())) return;
            auto changed = watcher->burstStart();
            std::size_t errors = run.Reload().size();
            double ms =
                std::chrono::duration<double, std::milli>(PackWatcher::Clock::now() - changed).count();
            char text[128];
            std::snprintf(text, sizeof text, "Pack read again %.0f ms after the change (%zu errors)", ms,
                          errors);
            world.log().Info(text);
        };
    }

    GameLoop loop(world, window, fonts);
    // Again now that SDL and the drivers have started: the game's handlers are the ones in force.
    QuitSignals::Install();
    bool timing = loopOptions.maxFrames > 0;
    loop.Run(loopOptions);
    if (timing || line.Has("--stats")) {
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        std::printf("talvo play: %lld frames presented, %lld stepped in %.1f ms (%s renderer)\n",
                    static_cast<long long>(loop.framesPresented()),
                    static_cast<long long>(loop.framesStepped()), ms, window.RendererName().c_str());
        const GameLoop::Timing& t = loop.timing();
        double stepped = static_cast<double>(std::max<std::int64_t>(1, loop.framesStepped()));
        double presented = static_cast<double>(std::max<std::int64_t>(1, loop.framesPresented()));
        std::printf(
            "talvo play: per frame %.3f ms stepping, %.3f ms drawing, slowest %.3f ms (%.3f ms at a scene "
            "switch, %.3f ms of processor time); resident %s\n",
            t.step * 1000 / stepped, t.draw * 1000 / presented, t.slowestFrame * 1000,
            t.slowestSwitchFrame * 1000, t.slowestSwitchFrameCpu * 1000, ResidentMemory().c_str());
        std::fflush(stdout);
    }
    if (recorder) {
        if (!recorder->Close(error)) {
            std::fprintf(stderr, "talvo play: %s\n", error.c_str());
            return 1;
        }
        std::printf("talvo play: session written to %s\n", line.Value("--record").c_str());
    }
    return 0;
}

}  // namespace talvo
