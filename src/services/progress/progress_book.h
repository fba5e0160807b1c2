#pragma once

#include <string>

#include "services/progress/progress_data.h"

namespace talvo {

/// How a topic card looks: never opened, opened and left, or played to its end.
enum class TopicMark { NeverOpened, InProgress, Finished };

/// Reading and changing progress data; every change is a count added, so that what one run
/// adds can be laid over what the file holds now (another game may have written since).
class ProgressBook {
  public:
    /// How many days of play the data keeps for the chart.
    static constexpr int kDaysKept = 120;

    static TopicProgress* Find(ProgressData& data, const std::string& topic);
    static const TopicProgress* Find(const ProgressData& data, const std::string& topic);
    /// The topic's entry, added (with its title and category) when missing.
    static TopicProgress& Topic(ProgressData& data, const std::string& topic);
    static ActivityProgress& Activity(TopicProgress& topic, const std::string& scene);
    static DayProgress& Day(ProgressData& data, const std::string& date);

    static TopicMark MarkOf(const ProgressData& data, const std::string& topic);
    static int Right(const TopicProgress& topic);
    static int Wrong(const TopicProgress& topic);
    static double Seconds(const TopicProgress& topic);

    /// Adds every count of `added` to `base`; the later of the two last finishes stays. Days
    /// older than kDaysKept before the newest day go.
    static void Merge(ProgressData& base, const ProgressData& added);

    /// Days from 1970-01-01 of a "YYYY-MM-DD" date; false when it is not one.
    static bool DayNumber(const std::string& date, long& day);
    static std::string DateOf(long day);
};

}  // namespace talvo
