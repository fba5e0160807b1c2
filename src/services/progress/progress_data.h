#pragma once

#include <string>
#include <vector>

namespace talvo {

/// What one activity scene of a topic has seen, over every visit.
struct ActivityProgress {
    std::string scene;
    int right = 0;  // right answers (or moves)
    int wrong = 0;
    double seconds = 0;

    template <class V>
    void Fields(V& v) {
        v("scene", scene);
        v("right", right);
        v("wrong", wrong);
        v("seconds", seconds);
    }
};

/// One topic, keyed by its flow record's id. The title and category are the pack's words, kept
/// so that the summary can be shown without the pack.
struct TopicProgress {
    std::string topic;
    std::string title;
    std::string category;
    int started = 0;
    int finished = 0;
    std::string lastFinished;  // "YYYY-MM-DD", empty: never
    std::vector<ActivityProgress> activities;

    template <class V>
    void Fields(V& v) {
        v("topic", topic);
        v("title", title);
        v("category", category);
        v("started", started);
        v("finished", finished);
        v("lastFinished", lastFinished);
        v("activities", activities);
    }
};

/// The play of one day, for the parent's chart.
struct DayProgress {
    std::string date;  // "YYYY-MM-DD"
    int activities = 0;
    int finished = 0;
    double seconds = 0;

    template <class V>
    void Fields(V& v) {
        v("date", date);
        v("activities", activities);
        v("finished", finished);
        v("seconds", seconds);
    }
};

/// The learner's progress as saved under "progress". It holds no names.
struct ProgressData {
    std::vector<TopicProgress> topics;
    std::vector<DayProgress> days;

    template <class V>
    void Fields(V& v) {
        v("topics", topics);
        v("days", days);
    }
};

}  // namespace talvo
