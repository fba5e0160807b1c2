/*
 * Keeps learning counts as plain lists and edits them with stateless functions. The lookups search
 * a list linearly, and the non-const ones append an empty entry keyed by the name when none
 * matches, so a caller can add to the result straight away. Merge is built on them: it lays one
 * set of counts over another, then sorts the days and drops the old ones. The two date functions
 * turn dates into day numbers and back, so that ages can be found by subtraction.
 */
#include "services/progress/progress_book.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace talvo {

TopicProgress* ProgressBook::Find(ProgressData& data, const std::string& topic) {
    for (TopicProgress& t : data.topics)
        if (t.topic == topic) return &t;
    return nullptr;
}

const TopicProgress* ProgressBook::Find(const ProgressData& data, const std::string& topic) {
    for (const TopicProgress& t : data.topics)
        if (t.topic == topic) return &t;
    return nullptr;
}

// The reference points into the vector, so adding another topic can leave it dangling; finish with
// it before asking for a new one.
TopicProgress& ProgressBook::Topic(ProgressData& data, const std::string& topic) {
    if (TopicProgress* found = Find(data, topic)) return *found;
    data.topics.push_back({});
    data.topics.back().topic = topic;
    return data.topics.back();
}

ActivityProgress& ProgressBook::Activity(TopicProgress& topic, const std::string& scene) {
    for (ActivityProgress& a : topic.activities)
        if (a.scene == scene) return a;
    topic.activities.push_back({});
    topic.activities.back().scene = scene;
    return topic.activities.back();
}

DayProgress& ProgressBook::Day(ProgressData& data, const std::string& date) {
    for (DayProgress& d : data.days)
        if (d.date == date) return d;
    data.days.push_back({});
    data.days.back().date = date;
    return data.days.back();
}

// A topic with no entry and one with neither count set are both NeverOpened. A finish outweighs
// the start count: started 0 with finished 1 still gives Finished.
TopicMark ProgressBook::MarkOf(const ProgressData& data, const std::string& topic) {
    const TopicProgress* t = Find(data, topic);
    if (!t || t->started <= 0) return t && t->finished > 0 ? TopicMark::Finished : TopicMark::NeverOpened;
    return t->finished > 0 ? TopicMark::Finished : TopicMark::InProgress;
}

int ProgressBook::Right(const TopicProgress& topic) {
    int n = 0;
    for (const ActivityProgress& a : topic.activities) n += a.right;
    return n;
}

int ProgressBook::Wrong(const TopicProgress& topic) {
    int n = 0;
    for (const ActivityProgress& a : topic.activities) n += a.wrong;
    return n;
}

double ProgressBook::Seconds(const TopicProgress& topic) {
    double s = 0;
    for (const ActivityProgress& a : topic.activities) s += a.seconds;
    return s;
}

void ProgressBook::Merge(ProgressData& base, const ProgressData& added) {
    for (const TopicProgress& from : added.topics) {
        TopicProgress& to = Topic(base, from.topic);
        // An empty title or category in the added data leaves the known words in place.
        if (!from.title.empty()) to.title = from.title;
        if (!from.category.empty()) to.category = from.category;
        to.started += from.started;
        to.finished += from.finished;
        // Year-first dates of fixed width sort as text in calendar order, and an empty string,
        // meaning never, sorts before them.
        if (from.lastFinished > to.lastFinished) to.lastFinished = from.lastFinished;
        for (const ActivityProgress& a : from.activities) {
            ActivityProgress& b = Activity(to, a.scene);
            b.right += a.right;
            b.wrong += a.wrong;
            b.seconds += a.seconds;
        }
    }
    for (const DayProgress& d : added.days) {
        DayProgress& to = Day(base, d.date);
        to.activities += d.activities;
        to.finished += d.finished;
        to.seconds += d.seconds;
    }
    // The sort puts the latest date at the back, where the trimming below looks for it.
    std::sort(base.days.begin(), base.days.end(),
              [](const DayProgress& a, const DayProgress& b) { return a.date < b.date; });
    long newest = 0;
    if (!base.days.empty() && DayNumber(base.days.back().date, newest))
        std::erase_if(base.days, [&](const DayProgress& d) {
            long day = 0;
            // With the newest day at 20000, day 19880 goes and 19881 stays, which leaves 120
            // calendar days. Entries whose date cannot be read go too.
            return !DayNumber(d.date, day) || day <= newest - kDaysKept;
        });
}

bool ProgressBook::DayNumber(const std::string& date, long& day) {
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    // The extra %c catches leftovers: "2024-1-01x" has ten characters but gives four fields and is
    // refused. A day such as 2024-02-30 gets past here and fails at ok().
    if (date.size() != 10 || std::sscanf(date.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3) return false;
    std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    if (!ymd.ok()) return false;
    day = std::chrono::sys_days{ymd}.time_since_epoch().count();
    return true;
}

std::string ProgressBook::DateOf(long day) {
    std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{day}}};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

}  // namespace talvo
