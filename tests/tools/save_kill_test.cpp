// The save files' kill test: a child process saves the emergency plan in a loop through the
// save store and is killed with SIGKILL at a random moment, again and again. After every kill
// the file must be a whole plan, the one saved last or the one being saved, never missing,
// partial or set aside as corrupt.
//
// With `--file progress` the child plays activities through the game's progress service
// instead, one right answer each, written at each activity's end as the game writes them;
// after every kill the file must hold every activity the child reported, and at most the one
// it was writing besides.
//
//   save_kill_test [--file plan|progress] [--kills N] [--seed S] [--max-delay-us U] [--keep DIR]

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "activities/emergency_plan/emergency_plan.h"
#include "platform/core/world.h"
#include "platform/layer/platform_types.h"
#include "platform/save/save_service.h"
#include "platform/save/save_store.h"
#include "services/progress/progress_book.h"
#include "services/progress/progress_service.h"

namespace {

namespace fs = std::filesystem;
using talvo::EmergencyPlanData;
using talvo::FamilyMember;

const char* kPath = "talvoSave/guest.json";

/// Plan number k: every field says k, and its size varies so that kills land in writes of
/// several lengths.
EmergencyPlanData PlanNumber(long k) {
    EmergencyPlanData p;
    std::string n = std::to_string(k);
    p.meetingPlace = "meeting place " + n;
    p.emergencyKitLocation = "kit " + n;
    p.streetAddress = "street " + n;
    p.baranggayAddress = "baranggay " + n;
    p.cityAddress = "city " + n;
    p.fullAddress = p.streetAddress + " " + p.baranggayAddress + " " + p.cityAddress;
    for (long j = 0; j <= k % 60; ++j)
        p.familyMembers.push_back(
            {"member " + n + "-" + std::to_string(j), "+63 " + n + " " + std::to_string(j)});
    return p;
}

/// The number of a whole plan, or -1 when the plan is not one of PlanNumber's.
long NumberOf(const EmergencyPlanData& p) {
    const std::string prefix = "meeting place ";
    if (p.meetingPlace.compare(0, prefix.size(), prefix) != 0) return -1;
    char* end = nullptr;
    long k = std::strtol(p.meetingPlace.c_str() + prefix.size(), &end, 10);
    if (!end || *end) return -1;
    EmergencyPlanData want = PlanNumber(k);
    if (p.emergencyKitLocation != want.emergencyKitLocation || p.fullAddress != want.fullAddress ||
        p.streetAddress != want.streetAddress || p.baranggayAddress != want.baranggayAddress ||
        p.cityAddress != want.cityAddress || p.familyMembers.size() != want.familyMembers.size())
        return -1;
    for (std::size_t i = 0; i < want.familyMembers.size(); ++i)
        if (p.familyMembers[i].fullName != want.familyMembers[i].fullName ||
            p.familyMembers[i].number != want.familyMembers[i].number)
            return -1;
    return k;
}

[[noreturn]] void Saver(const std::string& root, long first, int ack) {
    talvo::SaveStore store(nullptr, root);
    for (long k = first;; ++k) {
        if (!store.Save("data", PlanNumber(k), kPath)) _exit(3);
        if (::write(ack, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) _exit(4);
    }
}

/// Every right answer the progress holds: one per activity the savers played.
long RightAnswers(const talvo::ProgressData& data) {
    long n = 0;
    for (const auto& topic : data.topics) n += talvo::ProgressBook::Right(topic);
    return n;
}

[[noreturn]] void ProgressSaver(const std::string& root, int ack) {
    talvo::World world;
    talvo::RegisterPlatformTypes(world.types());
    world.System<talvo::SaveService>().Use(std::make_unique<talvo::SaveStore>(nullptr, root));
    auto& progress = world.System<talvo::ProgressService>();
    long total = RightAnswers(progress.Data());
    for (long k = 0;; ++k) {
        // Topics of several names, so that kills land in files of several lengths.
        progress.TopicStarted("flows/topic_" + std::to_string(k % 40), "Topic", "math");
        progress.CountAnswer(talvo::ProgressService::Answer::Right);
        progress.SceneEnded("Scene");
        if (progress.WritePending()) _exit(3);
        ++total;
        if (::write(ack, &total, sizeof total) != static_cast<ssize_t>(sizeof total)) _exit(4);
    }
}

/// The progress test: after each kill the file holds `acked` activities, or one more.
int ProgressKills(const std::string& dir, long kills, std::mt19937& random, long maxDelay, bool keep) {
    const std::string root = (fs::path(dir) / "data").string();
    std::uniform_int_distribution<long> delay(0, maxDelay);
    long acked = 0, missing = 0, unreadable = 0, lost = 0, setAside = 0, saverFailures = 0, ahead = 0;
    for (long i = 0; i < kills; ++i) {
        int fds[2];
        if (::pipe(fds) != 0) return 2;
        pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) {
            ::close(fds[0]);
            ProgressSaver(root, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) ++saverFailures;
        long k;
        while (::read(fds[0], &k, sizeof k) == static_cast<ssize_t>(sizeof k)) acked = k;
        ::close(fds[0]);

        std::error_code ec;
        for (const auto& e : fs::directory_iterator(fs::path(root) / "talvoSave", ec))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++setAside;
        talvo::SaveStore store(nullptr, root);
        if (!store.Exists(talvo::ProgressService::kPath)) {
            if (acked > 0) ++missing;
            continue;
        }
        talvo::ProgressData data;
        talvo::SaveStatus read =
            store.Inspect(talvo::ProgressService::kKey, talvo::ProgressService::kPath, data);
        if (read.code != talvo::SaveCode::Ok) {
            ++unreadable;
            continue;
        }
        long found = RightAnswers(data);
        if (found == acked + 1) {
            ++ahead;  // written, killed before it could say so
            acked = found;
        } else if (found != acked) {
            ++lost;
            std::fprintf(stderr, "kill %ld: the file holds %ld activities, expected %ld or %ld\n", i, found,
                         acked, acked + 1);
            acked = found;
        }
    }
    std::printf(
        "save_kill_test: progress, %ld kills, %ld activities saved; missing %ld, unreadable %ld, lost %ld, "
        "set "
        "aside %ld; killed between rename and report %ld\n",
        kills, acked, missing, unreadable, lost, setAside, ahead);
    if (!keep) fs::remove_all(dir);
    return missing == 0 && unreadable == 0 && lost == 0 && setAside == 0 && saverFailures == 0 ? 0 : 1;
}

long Option(int argc, char** argv, const char* name, long fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::strtol(argv[i + 1], nullptr, 10);
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const long kills = Option(argc, argv, "--kills", 1000);
    const long seed = Option(argc, argv, "--seed", 1);
    std::string keep, file = "plan";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) keep = argv[i + 1];
        if (std::strcmp(argv[i], "--file") == 0) file = argv[i + 1];
    }
    if (file != "plan" && file != "progress") {
        std::fprintf(stderr, "save_kill_test: --file takes plan or progress\n");
        return 2;
    }

    std::string dir = keep;
    if (dir.empty()) {
        std::string templ = (fs::temp_directory_path() / "talvo_kill_XXXXXX").string();
        if (!mkdtemp(templ.data())) {
            std::perror("save_kill_test: mkdtemp");
            return 2;
        }
        dir = templ;
    }
    // A progress saver starts a game's world and writes twice an activity: it needs longer to
    // get going than the plan's saver.
    const long maxDelay = Option(argc, argv, "--max-delay-us", file == "progress" ? 100000 : 4000);
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    if (file == "progress") return ProgressKills(dir, kills, random, maxDelay, !keep.empty());
    const std::string root = (fs::path(dir) / "data").string();
    std::uniform_int_distribution<long> delay(0, maxDelay);

    long lastAck = -1;  // the last plan the saver said it saved
    long missing = 0, partial = 0, wrong = 0, setAside = 0, killedAfterRename = 0, leftTemporaries = 0;
    long saverFailures = 0;
    for (long i = 0; i < kills; ++i) {
        int fds[2];
        if (::pipe(fds) != 0) {
            std::perror("save_kill_test: pipe");
            return 2;
        }
        pid_t child = ::fork();
        if (child < 0) {
            std::perror("save_kill_test: fork");
            return 2;
        }
        if (child == 0) {
            ::close(fds[0]);
            Saver(root, lastAck + 1, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) ++saverFailures;
        long k;
        while (::read(fds[0], &k, sizeof k) == static_cast<ssize_t>(sizeof k)) lastAck = k;
        ::close(fds[0]);

        // The file as a fresh reader finds it.
        talvo::Log log;
        talvo::SaveStore store(&log, root);
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(fs::path(root) / "talvoSave", ec)) {
            std::string name = e.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos) ++setAside;
            if (name.find(".tmp-") != std::string::npos) ++leftTemporaries;
        }
        if (!store.Exists(kPath)) {
            if (lastAck >= 0) ++missing;
            continue;
        }
        EmergencyPlanData plan;
        talvo::SaveStatus read = store.Load("data", kPath, plan);
        if (!read || read.code != talvo::SaveCode::Ok) {
            ++partial;
            std::fprintf(stderr, "kill %ld: %s\n", i, read.error.c_str());
            continue;
        }
        long found = NumberOf(plan);
        if (found == lastAck + 1) {
            ++killedAfterRename;  // saved, killed before it could say so
            lastAck = found;
        } else if (found != lastAck) {
            ++wrong;
            std::fprintf(stderr, "kill %ld: the file holds plan %ld, expected %ld or %ld\n", i, found,
                         lastAck, lastAck + 1);
            lastAck = found;
        }
    }
    // One more save clears what killed writers left behind.
    talvo::SaveStore store(nullptr, root);
    bool tidy =
        store.Save("data", PlanNumber(lastAck + 1), kPath) &&
        std::distance(fs::directory_iterator(fs::path(root) / "talvoSave"), fs::directory_iterator()) == 1;

    std::printf(
        "save_kill_test: %ld kills, %ld plans saved; missing %ld, partial %ld, wrong %ld, set aside %ld; "
        "killed between rename and report %ld, temporary files left by a kill %ld; %s\n",
        kills, lastAck + 1, missing, partial, wrong, setAside, killedAfterRename, leftTemporaries,
        tidy ? "tidy after the next save" : "NOT tidy after the next save");
    if (keep.empty()) fs::remove_all(dir);
    bool ok = missing == 0 && partial == 0 && wrong == 0 && setAside == 0 && saverFailures == 0 && tidy;
    return ok ? 0 : 1;
}
