#pragma once

#include <functional>
#include <string>

#include "platform/core/world.h"
#include "services/progress/progress_book.h"
#include "services/progress/progress_data.h"

namespace talvo {

/// The learner's progress for this run, reached through World::System<ProgressService>(): the
/// flow controller tells it when a topic starts, when an activity scene is left and when a
/// topic is finished; the answer sounds tell it every right and wrong answer. It keeps the
/// counts in the save store's "talvoSave/progress.json", written at the end of each activity
/// (never within a frame's wait: a locked file is tried again on later frames).
///
/// A missing file starts afresh; a broken one is kept aside (reported once) and play starts
/// afresh; one that cannot be read is left alone, and this run keeps its counts in memory only.
class ProgressService : public WorldSystem {
  public:
    static constexpr const char* kPath = "talvoSave/progress.json";
    static constexpr const char* kKey = "progress";
    /// How long a write waits, frame by frame, for another game's lock before it gives up
    /// until the next activity ends.
    static constexpr double kLockPatienceSeconds = 5.0;

    enum class Answer { Right, Wrong };

    explicit ProgressService(World& world);

    /// What is known: the file as last read or written, with what this run has not written yet.
    const ProgressData& Data();
    TopicMark MarkOf(const std::string& topic);

    void TopicStarted(const std::string& topic, const std::string& title, const std::string& category);
    /// The scene of the topic in play has come in: its time starts.
    void SceneBegan();
    void CountAnswer(Answer answer);
    /// The scene `scene` of the topic in play is left: its answers and time are written.
    void SceneEnded(const std::string& scene);
    /// The topic in play has been played to its end.
    void TopicFinished();

    /// Removes the file (and its copies kept aside) and everything this run has counted.
    bool Forget();

    /// Whether a write is waiting (for a lock) or the file is not kept in this run.
    bool WritePending() const { return writeWanted_; }
    /// Today's date as "YYYY-MM-DD"; the local calendar day unless set (tests).
    std::string Today() const;
    /// The local calendar day, "YYYY-MM-DD".
    static std::string LocalToday();
    void SetToday(std::function<std::string()> today) { today_ = std::move(today); }

    void OnPhase(FramePhase phase) override;
    double WakeTime() const override;

  private:
    enum class Keeping { InFile, InMemoryOnly };

    bool TryLoad();
    void Write();
    void TryWrite();
    TopicProgress& Added();

    World& world_;
    bool loaded_ = false;
    Keeping keeping_ = Keeping::InFile;
    ProgressData known_;  // the file as last read or written
    ProgressData added_;  // this run's counts not yet in the file
    ProgressData view_;
    bool writeWanted_ = false;
    double writeSince_ = 0;
    bool busyReported_ = false;

    std::string topic_, title_, category_;
    int right_ = 0, wrong_ = 0;
    double sceneStart_ = 0;
    std::function<std::string()> today_;
};

}  // namespace talvo
