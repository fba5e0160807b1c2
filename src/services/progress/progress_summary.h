#pragma once

#include <string>
#include <vector>

#include "services/progress/progress_data.h"

namespace talvo {

/// One topic as the parent page and `talvo progress` show it.
struct ProgressRow {
    std::string category;
    std::string topic;
    std::string title;
    int started = 0;
    int finished = 0;
    int right = 0;
    int wrong = 0;
    double seconds = 0;
    std::string lastFinished;
};

/// The summary shown to a grown-up: topics by category, and play per day.
class ProgressSummary {
  public:
    /// Every topic, by category then title.
    static std::vector<ProgressRow> Rows(const ProgressData& data);
    /// The counts of one row as words: "finished 1, played 2, right 5, wrong 1".
    static std::string Counts(const ProgressRow& row);
    /// The activities played on each of the `days` days up to `today`, oldest first (all 0
    /// when `today` is not a date).
    static std::vector<int> ActivitiesPerDay(const ProgressData& data, const std::string& today, int days);
    /// The category as a heading ("math" -> "Math"); "Other" for none.
    static std::string Heading(const std::string& category);
};

}  // namespace talvo
