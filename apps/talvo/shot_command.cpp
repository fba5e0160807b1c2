/*
 * Takes a still of one scene: it loads the pack, starts the scene without a script, steps the
 * world a computed number of fixed frames and draws what the last step left. Arguments are checked
 * first and end with 2 when wrong; a failure from loading the pack onwards ends with 1. The screen
 * size is set before the first step, so the scene runs at the size it is drawn in.
 */
#include <cmath>
#include <cstdio>

#include "command_line.h"
#include "commands.h"
#include "front/sdl/font_library.h"
#include "front/sdl/sdl_context.h"
#include "front/sdl/world_shot.h"
#include "platform/core/world.h"
#include "scripting/pack_run.h"
#include "shot_file.h"

namespace talvo {

namespace {

const char* kShotUsage =
    "usage: talvo shot PACK SCENE OUT.png [--after SECONDS] [--size WxH] [--log]\n"
    "  Starts SCENE on its own, runs it headless at 60 frames a second for SECONDS (default 0:\n"
    "  its first frame) and writes the picture, WxH pixels (default 1920x1080), drawn by the\n"
    "  software renderer. No display is needed. Saves go to a throwaway folder unless\n"
    "  TALVO_DATA_DIR names one.\n"
    "  --log  prints every log line to standard error (by default warnings and errors only)\n";

}  // namespace

int ShotCommand(const std::vector<std::string>& args) {
    CommandLine line(args, {"--after", "--size"}, {"--help", "-h", "--log"});
    if (line.Has("--help")) {
        std::printf("%s", kShotUsage);
        return 0;
    }
    if (!line.ok() || line.words().size() != 3) {
        std::fprintf(stderr, "talvo shot: %s\n%s",
                     line.ok() ? "needs PACK SCENE OUT.png" : line.error().c_str(), kShotUsage);
        return 2;
    }
    double after = 0;
    // The upper bound also limits the work: 600 seconds come to 36001 steps. The same range writes
    // the error message, so the check and its wording cannot drift apart.
    constexpr NumberRange kAfter{NumberKind::Real, 0, 600};
    if (line.Has("--after") && !CommandLine::ParseNumber(line.Value("--after"), kAfter, after)) {
        std::fprintf(stderr, "talvo shot: --after wants seconds, %s, not %s\n%s", kAfter.Describe().c_str(),
                     line.Value("--after").c_str(), kShotUsage);
        return 2;
    }
    // These stay as they are when --size is not given.
    int width = 1920, height = 1080;
    if (line.Has("--size") && !CommandLine::ParseSize(line.Value("--size"), width, height)) {
        std::fprintf(stderr, "talvo shot: --size wants WxH, not %s\n", line.Value("--size").c_str());
        return 2;
    }
    // References into `line`, which must therefore outlive them; it does, as a local of the same
    // function.
    const std::string& pack = line.words()[0];
    const std::string& scene = line.words()[1];
    const std::string& out = line.words()[2];

    PackRun run;
    PackRunOptions options;
    options.seed = 1;
    // The log is on even without --log, which only raises how much of it is printed.
    options.terminalLog = true;
    if (line.Has("--log")) options.terminalVerbosity = LogVerbosity::Everything;
    options.saves = SaveLocation::Throwaway;
    std::string error;
    if (!run.Load(pack, options, error)) {
        std::fprintf(stderr, "talvo shot: %s\n", error.c_str());
        return 1;
    }
    World& world = run.world();
    // Asked before the scene is requested, so a misspelt name ends with a message and no picture.
    if (!world.scenes().Has(scene)) {
        std::fprintf(stderr, "talvo shot: the pack has no scene %s\n", scene.c_str());
        return 1;
    }
    world.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    world.scenes().LoadAsync(scene);
    // The extra 1 is the scene's first frame, so --after 0 still steps once. Rounding picks the
    // nearest frame: 0.33 s is 19.8 frames, which gives 20 and a total of 21, where cutting off
    // would give 19.
    long frames = 1 + std::lround(after * 60);
    for (long i = 0; i < frames; ++i) world.Step(1.0 / 60.0);

    SdlContext sdl(SdlContext::None);
    if (!sdl.ok()) {
        std::fprintf(stderr, "talvo shot: %s\n", sdl.error().c_str());
        return 1;
    }
    FontLibrary fonts;
    // Not fatal: the picture is still written, without its text.
    if (!fonts.Load(run.FontFolders())) world.log().Error("No font found: text is not drawn");
    // As a script's shot: a new file or an earlier picture, never another file, never through a link.
    const bool written = ShotFile::Write(
        out,
        [&](const std::string& fresh, std::string& why) { return SaveWorldShot(world, fonts, fresh, why); },
        error);
    if (!written) {
        std::fprintf(stderr, "talvo shot: %s\n", error.c_str());
        return 1;
    }
    // Prints the time reached, not the time asked for: --after 0.31 rounds to 19 frames and shows
    // as 0.32s.
    std::printf("talvo shot: %s at %.2fs, %dx%d -> %s\n", scene.c_str(), (frames - 1) / 60.0, width, height,
                out.c_str());
    return 0;
}

}  // namespace talvo
