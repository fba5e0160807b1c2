/*
 * Plays a learner script against a pack and turns the outcome into an exit code: 2 for a bad
 * command line or script, 1 when the pack, SDL or the window fails or a script line does, 0
 * otherwise. PackRun owns the world; the shot hook, the window loop and the ScriptRunner all work
 * on that one world. Headless and windowed runs take the same path through ScriptRunner, and a
 * windowed one is driven by an afterFrame hook that pumps input, presents and sleeps until the
 * frame is due.
 */
#include <SDL.h>

#include <cstdio>
#include <iostream>
#include <memory>

#include "command_line.h"
#include "commands.h"
#include "front/sdl/font_library.h"
#include "front/sdl/game_loop.h"
#include "front/sdl/heap_policy.h"
#include "front/sdl/quit_signals.h"
#include "front/sdl/sdl_audio_device.h"
#include "front/sdl/sdl_context.h"
#include "front/sdl/sdl_window.h"
#include "front/sdl/world_shot.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/world.h"
#include "scripting/pack_run.h"
#include "scripting/script.h"
#include "scripting/script_runner.h"
#include "shot_file.h"

namespace talvo {

namespace {

const char* kRunUsage =
    "usage: talvo run PACK SCRIPT [--window] [--log]\n"
    "  Plays a learner script from the pack's first scene (or its leading `start`), headless at\n"
    "  a fixed 60 frames a second as fast as the machine allows. A failed line prints\n"
    "  SCRIPT:LINE: expected ..., found ... and the run goes on; the last line is\n"
    "  \"N passed, M failed\", and the exit code is 1 when a line failed.\n"
    "  What the run saves (the emergency plan) goes to a throwaway folder, unless TALVO_DATA_DIR\n"
    "  names one: a script never writes over a family's plan.\n"
    "  --window  shows the run in a window in real time, with sound\n"
    "  --log     prints the game's log lines to standard error\n"
    "Commands: seed, start, card, tap [--through], hold, drag, drag-cancel, type, key, choose, slide,\n"
    "  wait, wait-scene [--fresh], wait-until, expect WHAT (scene, log, no-log, text, shown, hidden,\n"
    "  interactable, not-interactable, busy, not-busy, count, order, at, on, not-on, line, picture,\n"
    "  fill, colour, playing, silent, state, focused, quit, running), shot. After the game quits,\n"
    "  every later line fails except expect quit. A script is a regular file of at most 16 MB.\n"
    "  The whole language, with an example for every activity: docs/scripts.md\n"
    "Selectors: \"TEXT\", name:NAME, path:A/B/C, tag:TAG, type:Component[#K], picture:NAME,\n"
    "  X,Y (1920x1080 units)\n";

}  // namespace

int RunCommand(const std::vector<std::string>& args) {
    HeapPolicy::ForPictures();  // before the pack loads: see the class
    CommandLine line(args, {}, {"--help", "-h", "--window", "--log"});
    if (line.Has("--help")) {
        std::printf("%s", kRunUsage);
        return 0;
    }
    // A parse error is reported in its own words; a line that parsed but has more or fewer than
    // two words gets "needs PACK SCRIPT".
    if (!line.ok() || line.words().size() != 2) {
        std::fprintf(stderr, "talvo run: %s\n%s", line.ok() ? "needs PACK SCRIPT" : line.error().c_str(),
                     kRunUsage);
        return 2;
    }
    Script script;
    std::string error;
    // Read before the pack, so a script that cannot be loaded ends the command without the cost of
    // loading one.
    if (!Script::Load(line.words()[1], script, error)) {
        std::fprintf(stderr, "talvo run: %s\n", error.c_str());
        return 2;
    }
    bool windowed = line.Has("--window");
    // In a window Ctrl+C and SIGTERM end the game through its quit: the rest of the script fails.
    if (windowed) QuitSignals::Install();
    PackRun run;
    PackRunOptions options;
    // A fixed seed makes a script without a `seed` line start from the same one on each run.
    options.seed = 1;  // a script's own `seed` line comes before the first frame
    options.terminalLog = line.Has("--log");
    options.terminalVerbosity = LogVerbosity::Everything;
    options.saves = SaveLocation::Throwaway;
    if (!run.Load(line.words()[0], options, error)) {
        std::fprintf(stderr, "talvo run: %s\n", error.c_str());
        return 1;
    }
    World& world = run.world();

    SdlContext sdl(windowed ? SdlContext::Video | SdlContext::Audio : SdlContext::None);
    if (!sdl.ok()) {
        std::fprintf(stderr, "talvo run: %s\n", sdl.error().c_str());
        return 1;
    }
    FontLibrary fonts;
    fonts.Load(run.FontFolders());

    ScriptHooks hooks;
    run.FillGameHooks(hooks);
    // A script names where its shots go: only new files or earlier shots, never through a link.
    hooks.shot = [&world, &fonts](const std::string& path, std::string& why) {
        return ShotFile::Write(
            path,
            [&](const std::string& fresh, std::string& error) {
                return SaveWorldShot(world, fonts, fresh, error);
            },
            why);
    };

    // Both live outside the block below because the afterFrame hook refers to them while the
    // script runs. The loop is a pointer since it can be made only after the window has opened,
    // and being declared later it is destroyed before the window.
    SdlWindow window;
    std::unique_ptr<GameLoop> loop;
    LoopOptions loopOptions;
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 started = 0;
    if (windowed) {
        WindowOptions windowOptions;
        windowOptions.title = "talvo run " + line.words()[1];
        if (!window.Open(windowOptions, error)) {
            std::fprintf(stderr, "talvo run: %s\n", error.c_str());
            return 1;
        }
        auto device = std::make_unique<SdlAudioDevice>();
        world.System<AudioMixer>().SetDevice(std::move(device));
        loop = std::make_unique<GameLoop>(world, window, fonts);
        // Set before the first frame, then again after each one, so a resized window is taken up
        // by the next frame.
        world.SetScreenSize(window.PixelSize());
        started = SDL_GetPerformanceCounter();
        // Captures locals by reference, which holds because runner.Run returns before they go out
        // of scope.
        hooks.afterFrame = [&]() {
            loop->PumpEvents(loopOptions);
            loop->Present();
            world.SetScreenSize(window.PixelSize());
            // Real time: frame k is shown no sooner than k/60 s after the start.
            double due = static_cast<double>(world.clock().frameCount()) * ScriptRunner::kFrame;
            double now =
                static_cast<double>(SDL_GetPerformanceCounter() - started) / static_cast<double>(frequency);
            // Frame 90 is due at 1.5 s; if the clock reads 1.4875 s, the 12.5 ms left become a
            // sleep of 12 ms. A late frame does not sleep at all, and because due times count from
            // the start and not from the previous frame, the frames after it catch up instead of
            // shifting the whole schedule.
            if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000));
        };
    }

    ScriptRunner runner(world, hooks);
    ScriptResult result = runner.Run(script, run.firstScene(), &std::cout);
    std::cout << result.passed << " passed, " << result.failed << " failed" << std::endl;
    // Only failures count: a script that checks nothing prints "0 passed, 0 failed" and exits with
    // 0.
    return result.failed > 0 ? 1 : 0;
}

}  // namespace talvo
