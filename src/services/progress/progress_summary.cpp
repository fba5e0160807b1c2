/*
 * Turns progress data into what a summary page can print: sorted rows, a line of counts, a per-day
 * series and a heading. Nothing is stored; each function works from its arguments alone, with the
 * totals and date arithmetic taken from ProgressBook.
 */
#include "services/progress/progress_summary.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "services/progress/progress_book.h"

namespace talvo {

std::vector<ProgressRow> ProgressSummary::Rows(const ProgressData& data) {
    std::vector<ProgressRow> rows;
    for (const TopicProgress& t : data.topics)
        rows.push_back({t.category, t.topic, t.title.empty() ? t.topic : t.title, t.started, t.finished,
                        ProgressBook::Right(t), ProgressBook::Wrong(t), ProgressBook::Seconds(t),
                        t.lastFinished});
    // Rows with the same category and title keep the order they have in the data.
    std::stable_sort(rows.begin(), rows.end(), [](const ProgressRow& a, const ProgressRow& b) {
        return std::tie(a.category, a.title) < std::tie(b.category, b.title);
    });
    return rows;
}

std::string ProgressSummary::Counts(const ProgressRow& row) {
    return "finished " + std::to_string(row.finished) + ", played " + std::to_string(row.started) +
           ", right " + std::to_string(row.right) + ", wrong " + std::to_string(row.wrong);
}

std::vector<int> ProgressSummary::ActivitiesPerDay(const ProgressData& data, const std::string& today,
                                                   int days) {
    std::vector<int> counts(static_cast<std::size_t>(std::max(days, 0)), 0);
    long last = 0;
    if (counts.empty() || !ProgressBook::DayNumber(today, last)) return counts;
    for (const DayProgress& d : data.days) {
        long day = 0;
        if (!ProgressBook::DayNumber(d.date, day)) continue;
        long back = last - day;
        if (back < 0 || back >= days) continue;
        // With 7 days, today's activities land in slot 6 and those of 6 days ago in slot 0; 7 days
        // ago and future dates were skipped above.
        counts[counts.size() - 1 - static_cast<std::size_t>(back)] += d.activities;
    }
    return counts;
}

std::string ProgressSummary::Heading(const std::string& category) {
    if (category.empty()) return "Other";
    std::string heading = category;
    // toupper needs a value in the unsigned char range, which a plain negative char is not.
    heading[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(heading[0])));
    return heading;
}

}  // namespace talvo
