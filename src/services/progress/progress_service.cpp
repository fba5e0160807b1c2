/*
 * Counts starts, answers, time and finishes for the topic in play and adds them to a shared save
 * file. New counts gather in added_ while known_ mirrors the file, and a reader gets the two
 * merged. TopicStarted must come first, because the later calls count nothing while topic_ is
 * empty. Each start, scene end and finish asks for a write at once; if the file is locked, OnPhase
 * tries again on later updates. When the file cannot be used, the counts stay in memory for the
 * rest of the run.
 */
#include "services/progress/progress_service.h"

#include <ctime>

#include "platform/save/save_service.h"

namespace talvo {

ProgressService::ProgressService(World& world) : world_(world) {}

std::string ProgressService::Today() const {
    return today_ ? today_() : LocalToday();
}

std::string ProgressService::LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local);
    return buffer;
}

bool ProgressService::TryLoad() {
    SaveStore& store = world_.System<SaveService>().store();
    if (!store.Exists(kPath)) {
        // No file is a valid empty start, so it counts as loaded.
        loaded_ = true;
        return true;
    }
    ProgressData data;
    SaveStatus status = store.Load(kKey, kPath, data);
    switch (status.code) {
        case SaveCode::Ok:
            known_ = std::move(data);
            break;
        case SaveCode::Busy:
            // loaded_ stays false here, so the next read or write attempt loads again.
            return false;
        case SaveCode::PartlyRead:
        case SaveCode::WrongShape: {
            // Not progress this game can use: keep it aside rather than write over it.
            std::string aside;
            SaveStatus moved = store.SetAside(kPath, &aside);
            // Still locked, so nothing is decided yet and the whole load is repeated later.
            if (moved.code == SaveCode::Busy) return false;
            if (moved)
                world_.log().Error(std::string("Progress file '") + kPath +
                                   "' does not hold progress; kept as '" + aside + "' and started afresh");
            else
                keeping_ = Keeping::InMemoryOnly;
            break;
        }
        case SaveCode::NoFile:
        case SaveCode::NoKey:
        case SaveCode::SetAside:
            // Nothing yet, or a broken file the store has kept aside and reported.
            break;
        default:
            // The store has said what is wrong, by the file's name; it is not written over.
            keeping_ = Keeping::InMemoryOnly;
            world_.log().Error(std::string("Progress is kept for this run only: '") + kPath +
                               "' cannot be used");
            break;
    }
    loaded_ = true;
    return true;
}

// The view is rebuilt on each call, so a reference from an earlier call shows the new contents.
// While the file is locked and unread, it holds just this run's counts.
const ProgressData& ProgressService::Data() {
    if (!loaded_) TryLoad();
    view_ = known_;
    ProgressBook::Merge(view_, added_);
    return view_;
}

TopicMark ProgressService::MarkOf(const std::string& topic) {
    return ProgressBook::MarkOf(Data(), topic);
}

// Finds or creates the unsaved entry for the topic in play. It has to be asked for again after a
// successful write, which empties added_.
TopicProgress& ProgressService::Added() {
    TopicProgress& topic = ProgressBook::Topic(added_, topic_);
    topic.title = title_;
    topic.category = category_;
    return topic;
}

void ProgressService::TopicStarted(const std::string& topic, const std::string& title,
                                   const std::string& category) {
    topic_ = topic;
    title_ = title;
    category_ = category;
    right_ = wrong_ = 0;
    sceneStart_ = world_.clock().time();
    if (topic_.empty()) return;
    Added().started += 1;
    Write();
}

void ProgressService::SceneBegan() {
    right_ = wrong_ = 0;
    sceneStart_ = world_.clock().time();
}

void ProgressService::CountAnswer(Answer answer) {
    if (topic_.empty()) return;
    (answer == Answer::Right ? right_ : wrong_) += 1;
}

void ProgressService::SceneEnded(const std::string& scene) {
    if (topic_.empty()) return;
    const double now = world_.clock().time();
    // A clock reading before the scene's start counts as 0 seconds, never as negative time.
    const double seconds = now > sceneStart_ ? now - sceneStart_ : 0;
    ActivityProgress& activity = ProgressBook::Activity(Added(), scene);
    activity.right += right_;
    activity.wrong += wrong_;
    activity.seconds += seconds;
    DayProgress& day = ProgressBook::Day(added_, Today());
    day.activities += 1;
    day.seconds += seconds;
    // Clearing the tallies and moving the start keeps a second call from counting the same answers
    // and time again.
    right_ = wrong_ = 0;
    sceneStart_ = now;
    Write();
}

void ProgressService::TopicFinished() {
    if (topic_.empty()) return;
    const std::string today = Today();
    TopicProgress& topic = Added();
    topic.finished += 1;
    if (today > topic.lastFinished) topic.lastFinished = today;
    ProgressBook::Day(added_, today).finished += 1;
    // From here answers and scene ends are ignored until the next TopicStarted, and a repeated
    // finish adds nothing.
    topic_.clear();
    Write();
}

void ProgressService::Write() {
    writeWanted_ = true;
    // Each new request restarts the wait for the lock and allows one more report.
    writeSince_ = world_.clock().time();
    busyReported_ = false;
    TryWrite();
}

void ProgressService::TryWrite() {
    if (keeping_ == Keeping::InMemoryOnly) {
        writeWanted_ = false;
        return;
    }
    if (!loaded_ && !TryLoad()) return;  // locked: the next frame tries again
    // TryLoad may itself have switched to memory only, so the mode is checked a second time.
    if (keeping_ == Keeping::InMemoryOnly) {
        writeWanted_ = false;
        return;
    }
    SaveStore& store = world_.System<SaveService>().store();
    ProgressData data;
    SaveStatus status = store.Update(kKey, kPath, data, [&](SaveCode found) {
        // What the file holds now is the base: another game may have written since.
        if (found != SaveCode::Ok && found != SaveCode::PartlyRead) data = {};
        ProgressBook::Merge(data, added_);
    });
    if (status) {
        known_ = std::move(data);
        // The unsaved counts are cleared only once the store reports success; clearing earlier
        // would lose them on failure, and keeping them would add them twice at the next write.
        added_ = {};
        writeWanted_ = false;
        return;
    }
    if (status.code == SaveCode::Busy) {
        // Within the first 5 seconds writeWanted_ stays set, so the next update tries again.
        if (world_.clock().time() - writeSince_ < kLockPatienceSeconds) return;
        // Kept for the next activity's write; said once.
        if (!busyReported_)
            world_.log().Error(std::string("Progress file '") + kPath +
                               "' not written: another game kept it locked");
        busyReported_ = true;
        writeWanted_ = false;
        return;
    }
    // The store has logged the failure by the file's name; play goes on with the counts in memory.
    world_.log().Error(std::string("Progress is kept for this run only: '") + kPath + "' cannot be written");
    keeping_ = Keeping::InMemoryOnly;
    writeWanted_ = false;
}

bool ProgressService::Forget() {
    std::vector<std::string> removed;
    SaveStatus status = world_.System<SaveService>().store().Forget(kPath, removed);
    known_ = {};
    added_ = {};
    writeWanted_ = false;
    // If the removal failed, the service counts as not loaded, so the next use reads the file
    // again.
    loaded_ = status.ok;
    return status.ok;
}

void ProgressService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Update) return;
    if (writeWanted_) TryWrite();
}

double ProgressService::WakeTime() const {
    return writeWanted_ ? 0 : Component::kNever;
}

}  // namespace talvo
