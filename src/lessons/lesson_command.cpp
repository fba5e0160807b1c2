/*
 * Runs the lesson and voice commands: turns argument words into calls on the builder, clip maker
 * and pack, and turns their results into messages and exit codes. A build passes one LessonOutput
 * through reading, speaking and writing, and the first step that fails ends it with 1. Both
 * commands share the speaking step: a list of wanted clips goes in, and a map of clips comes out
 * for the step that writes records. Bad usage gives 2.
 */
#include "lessons/lesson_command.h"

#include <filesystem>

#include "authoring/commands.h"
#include "lessons/clip_maker.h"
#include "lessons/lesson_builder.h"
#include "lessons/lesson_error.h"
#include "lessons/lesson_pack.h"
#include "lessons/pack_voicing.h"

namespace talvo {

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: talvo lesson build FILE.toml [--pack DIR] [--no-check]\n"
    "       talvo lesson remove ID [--pack DIR]\n"
    "  build: writes the lesson's records, its flow and its topic card into the pack (DIR, or the\n"
    "  current folder), speaks each text that has no clip yet, replaces what the lesson's last build\n"
    "  wrote, then checks the pack. A mistake in the lesson is told with its line and column and\n"
    "  nothing is written. remove: takes the lesson out again. See docs/lessons.md.\n";

/// Whether a build ends with the pack check.
enum class PackCheck { Run, Skip };

int Build(const std::string& file, const fs::path& pack, PackCheck check, std::ostream& out,
          std::ostream& err, const std::function<void(TypeRegistry&)>& registerTypes) {
    // Declared outside the try block because the speaking, writing and reporting steps below all
    // read it.
    LessonOutput lesson;
    try {
        lesson = LessonBuilder::Build(file, pack);
    } catch (const LessonError& e) {
        err << e.what() << "\n";
        return 1;
    }
    // Texts with a recorded clip are left out, so speech is made only for the rest.
    std::vector<ClipMaker::Wanted> wanted;
    for (const SpokenText& spoken : lesson.spoken)
        if (!spoken.recorded) wanted.push_back({spoken.text, spoken.clip});
    std::map<std::string, std::string> clips;
    std::string error;
    // A speech failure is reported at the place of the lesson's voice setting, in the same
    // file:line:column form, since one voice serves the whole list.
    if (!ClipMaker::Make(wanted, lesson.voice, pack, clips, error)) {
        err << file << ":" << lesson.voiceLine << ":" << lesson.voiceColumn << ": " << error << "\n";
        return 1;
    }
    try {
        LessonPack(pack).Write(lesson, clips);
    } catch (const std::exception& e) {
        err << "talvo lesson build: " << e.what() << "\n";
        return 1;
    }
    out << "built lesson " << lesson.id << " into " << pack.string() << ": " << lesson.files.size()
        << " records, " << clips.size() << " new clips\n";
    // The lesson is already in the pack here, so a failing check changes the exit code but does
    // not undo the build.
    if (check == PackCheck::Skip) return 0;
    return RunCheckCommand({pack.string()}, out, registerTypes);
}

}  // namespace

int RunLessonCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::function<void(TypeRegistry&)>& registerTypes) {
    std::vector<std::string> plain;
    fs::path pack = ".";
    PackCheck check = PackCheck::Run;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            out << kUsage;
            return 0;
        }
        // The bounds test keeps a trailing --pack from reading past the end. It then counts as a
        // plain word: "build a.toml --pack" gives three plain words and ends in the usage error,
        // as does an unknown option.
        if (args[i] == "--pack" && i + 1 < args.size())
            pack = args[++i];
        else if (args[i] == "--no-check")
            check = PackCheck::Skip;
        else
            plain.push_back(args[i]);
    }
    // The size is tested first, so plain[0] is read only when it exists.
    if (plain.size() != 2 || (plain[0] != "build" && plain[0] != "remove")) {
        err << kUsage;
        return 2;
    }
    if (plain[0] == "build") return Build(plain[1], pack, check, out, err, registerTypes);
    try {
        // A false result means the pack has no such lesson, while other failures arrive as
        // exceptions; both end with 1.
        if (!LessonPack(pack).Remove(plain[1])) {
            err << "talvo lesson remove: the pack " << pack.string() << " has no lesson " << plain[1] << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        err << "talvo lesson remove: " << e.what() << "\n";
        return 1;
    }
    out << "removed lesson " << plain[1] << " from " << pack.string() << "\n";
    return 0;
}

int RunVoiceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> plain;
    std::string voice = "en";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            out << "usage: talvo voice PACK [--voice NAME]\n  Speaks every text of the pack's records that "
                   "has no clip (questions, choices, cards, praise, instructions) with espeak-ng, writes the "
                   "clips under audio/lessons/ and names them in the records.\n";
            return 0;
        }
        if (args[i] == "--voice" && i + 1 < args.size())
            voice = args[++i];
        else
            plain.push_back(args[i]);
    }
    if (plain.size() != 1) {
        err << "usage: talvo voice PACK [--voice NAME]\n";
        return 2;
    }
    // The same object finds the silent texts and later writes the clips into the records, so it
    // must outlive the speaking step between them.
    PackVoicing voicing(plain[0], voice);
    std::vector<ClipMaker::Wanted> wanted = voicing.Silent();
    std::map<std::string, std::string> clips;
    std::string error;
    if (!ClipMaker::Make(wanted, voice, plain[0], clips, error)) {
        err << "talvo voice: " << error << "\n";
        return 1;
    }
    int records = voicing.Write(clips);
    out << "talvo voice " << plain[0] << ": " << wanted.size() << " silent texts, " << clips.size()
        << " new clips, " << records << " records given clips\n";
    return 0;
}

}  // namespace talvo
