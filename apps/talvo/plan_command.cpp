/*
 * Shows or removes the saved emergency plan from the terminal, without starting the game.
 * PlanCommand checks the arguments, opens the save store and passes it with the plan's relative
 * path to either Forget or Describe, whose result is the exit code. Paths stay relative to the
 * store's root until Full joins them for printing. Wrong arguments return 2 before the store is
 * opened.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "activities/emergency_plan/emergency_gm.h"
#include "activities/emergency_plan/emergency_plan.h"
#include "command_line.h"
#include "commands.h"
#include "platform/app/log.h"
#include "platform/save/save_store.h"

namespace talvo {

namespace {

const char* kPlanUsage =
    "usage: talvo plan [--forget]\n"
    "  Shows where the family emergency plan is saved and what it holds: the family's names and\n"
    "  phone numbers, the home address, the meeting place and where the kit is. It stays on this\n"
    "  computer (the learner's progress, the other file the game saves: `talvo progress`).\n"
    "  --forget  removes the plan, with the copies of it kept aside as \".corrupt-N\" and any\n"
    "            half-written file a stopped save left. The next visit starts a fresh plan.\n"
    "  The data folder is $TALVO_DATA_DIR, else $XDG_DATA_HOME/talvo, else ~/.local/share/talvo.\n"
    "  Showing changes nothing: a file that cannot be read is reported and left as it is.\n"
    "  Exit 0 when done (also when there is no plan), 1 when the file or its folder cannot be\n"
    "  read, or cannot be removed.\n";

std::string Full(const SaveStore& store, const std::string& relative) {
    return (std::filesystem::path(store.root()) / relative).string();
}

// The label is padded to 18 characters and followed by a space, so values start in the same
// column.
void Show(const char* label, const std::string& value) {
    std::printf("  %-18s %s\n", label, value.empty() ? "(empty)" : value.c_str());
}

// Removed files are listed before the status is tested, so a removal that fails halfway still
// reports what is gone. The status test must come before the empty test, or a failed removal would
// be announced as "No emergency plan is saved" with exit code 0.
int Forget(SaveStore& store, const std::string& path) {
    std::vector<std::string> removed;
    SaveStatus status = store.Forget(path, removed);
    for (const auto& r : removed) std::printf("removed %s\n", Full(store, r).c_str());
    if (!status) return 1;
    if (removed.empty())
        std::printf("No emergency plan is saved (it would be at %s).\n", Full(store, path).c_str());
    return 0;
}

int Describe(SaveStore& store, const std::string& path) {
    const std::string full = Full(store, path);
    // Only shows: a bad file is reported and left where it is, for the game to deal with.
    EmergencyPlanData plan;
    SaveStatus status = store.Inspect(EmergencyGM::kSaveKey, path, plan);
    // Stays 0 when there is no file or no plan in it; only a plan that cannot be read makes it 1.
    int code = 0;
    if (status.code == SaveCode::Ok) {
        std::printf("Emergency plan: %s\n", full.c_str());
        Show("Meeting place:", plan.meetingPlace);
        Show("Emergency kit:", plan.emergencyKitLocation);
        Show("Street:", plan.streetAddress);
        Show("Baranggay:", plan.baranggayAddress);
        Show("City:", plan.cityAddress);
        // The 15 characters of the label and four spaces match the 18 plus one that Show prints,
        // so the count lines up with the values above.
        std::printf("  Family members:    %zu\n", plan.familyMembers.size());
        for (const auto& m : plan.familyMembers)
            std::printf("    %s  %s\n", m.fullName.empty() ? "(no name)" : m.fullName.c_str(),
                        m.number.empty() ? "(no number)" : m.number.c_str());
    } else if (status.code == SaveCode::NoFile) {
        std::printf("No emergency plan is saved (it would be at %s).\n", full.c_str());
    } else if (status.code == SaveCode::NoKey) {
        std::printf("The file %s holds no emergency plan.\n", full.c_str());
    } else {
        // The reason is on the error line already; whether a plan is there is not known.
        std::fprintf(stderr, "talvo plan: the emergency plan at %s cannot be shown\n", full.c_str());
        code = 1;
    }
    // Reached after every outcome above, since copies may exist even when there is no current
    // plan. They do not change the exit code.
    std::vector<std::string> copies = store.AsideCopies(path);
    if (!copies.empty()) {
        std::printf("Copies kept aside (unreadable files; `talvo plan --forget` removes them):\n");
        for (const auto& c : copies) std::printf("  %s\n", Full(store, c).c_str());
    }
    return code;
}

}  // namespace

int PlanCommand(const std::vector<std::string>& args) {
    CommandLine line(args, {}, {"--help", "-h", "--forget"});
    // Help is tested before errors, so "--help extra" prints the usage and returns 0 rather than
    // 2.
    if (line.Has("--help") || line.Has("-h")) {
        std::printf("%s", kPlanUsage);
        return 0;
    }
    if (!line.ok() || !line.words().empty()) {
        std::fprintf(stderr, "talvo plan: %s\n%s", line.ok() ? "takes no words" : line.error().c_str(),
                     kPlanUsage);
        return 2;
    }
    // The store is given a pointer to the log, so the log is declared first and destroyed last.
    Log log;
    log.AddSink(Log::Terminal());
    SaveStore store(&log);
    // With an empty root, Full would print paths that look relative to the current folder.
    if (store.root().empty()) {
        std::fprintf(stderr, "talvo plan: no user data folder is known (set TALVO_DATA_DIR or HOME)\n");
        return 1;
    }
    // A temporary game object supplies its default save location, which is copied before the
    // object goes away.
    const std::string path = EmergencyGM{}.saveLoc;
    return line.Has("--forget") ? Forget(store, path) : Describe(store, path);
}

}  // namespace talvo
