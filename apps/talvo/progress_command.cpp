/*
 * Reports the learner's saved progress as a text table with a chart, or as JSON, or removes it.
 * ProgressCommand checks the arguments, opens the save store, then either hands over to Forget or
 * reads the data with Inspect and passes it to one of the two printers. Both printers take their
 * topic rows from ProgressSummary, so they agree on topics and totals. Only the text form uses the
 * date, which sets where the chart ends.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "platform/app/log.h"
#include "platform/save/save_store.h"
#include "services/progress/progress_book.h"
#include "services/progress/progress_service.h"
#include "services/progress/progress_summary.h"

namespace talvo {

namespace {

const char* kProgressUsage =
    "usage: talvo progress [--json | --forget] [--today YYYY-MM-DD]\n"
    "  Shows what the learner has done, as the parent page does: each topic by category with\n"
    "  the times it was finished and played and the right and wrong answers, then the\n"
    "  activities played on each of the last 28 days. The progress holds no names and stays\n"
    "  on this computer.\n"
    "  --json    the same as JSON: every topic with its activities, and every day kept.\n"
    "  --forget  removes the progress, with the copies of it kept aside as \".corrupt-N\" and\n"
    "            any half-written file a stopped save left. Every topic card shows as new.\n"
    "  --today   the last day of the chart (the local date unless given).\n"
    "  The data folder is $TALVO_DATA_DIR, else $XDG_DATA_HOME/talvo, else ~/.local/share/talvo.\n"
    "  Showing changes nothing: a file that cannot be read is reported and left as it is.\n"
    "  Exit 0 when done (also when nothing is saved), 1 when the file or its folder cannot be\n"
    "  read, or cannot be removed, 2 for a wrong command line.\n";

// Sets both the number of days requested and the number in the chart's heading. The usage text
// above spells out 28 by itself, so change the two together.
constexpr int kChartDays = 28;

std::string Full(const SaveStore& store, const std::string& relative) {
    return (std::filesystem::path(store.root()) / relative).string();
}

// The list is printed before the status is tested, so files already removed are reported even when
// a later one fails. An empty list with a good status means there was nothing to remove, which
// counts as success.
int Forget(SaveStore& store) {
    std::vector<std::string> removed;
    SaveStatus status = store.Forget(ProgressService::kPath, removed);
    for (const auto& r : removed) std::printf("removed %s\n", Full(store, r).c_str());
    if (!status) return 1;
    if (removed.empty())
        std::printf("No progress is saved (it would be at %s).\n",
                    Full(store, ProgressService::kPath).c_str());
    return 0;
}

void PrintTable(const ProgressData& data, const std::string& today) {
    // A start value that differs from an empty category: starting from "" would drop the heading
    // of a first row whose category is empty.
    std::string category = "\x01";
    std::printf("%-30s %8s %6s %6s %6s %8s  %s\n", "Topic", "finished", "played", "right", "wrong", "minutes",
                "last finished");
    for (const ProgressRow& row : ProgressSummary::Rows(data)) {
        // A heading is printed whenever the category changes from the row before, so rows of one
        // category must be adjacent or its heading would repeat.
        if (row.category != category) {
            category = row.category;
            std::printf("%s\n", ProgressSummary::Heading(category).c_str());
        }
        // Two spaces and a 28-wide title fill the 30 columns of the "Topic" heading. A longer
        // title is not cut and pushes its row to the right. Seconds are divided by 60.0 to keep
        // the fraction: 90 seconds print as 1.5.
        std::printf("  %-28s %8d %6d %6d %6d %8.1f  %s\n", row.title.c_str(), row.finished, row.started,
                    row.right, row.wrong, row.seconds / 60.0,
                    row.lastFinished.empty() ? "-" : row.lastFinished.c_str());
    }
    std::vector<int> perDay = ProgressSummary::ActivitiesPerDay(data, today, kChartDays);
    long last = 0;
    // The day number is needed to name each bar's date; without one the table stands alone and no
    // chart follows.
    if (!ProgressBook::DayNumber(today, last)) return;
    std::printf("Activities per day, the last %d days up to %s:\n", kChartDays, today.c_str());
    for (std::size_t i = 0; i < perDay.size(); ++i) {
        // Days without activities are left out, so the dates printed may have gaps.
        if (perDay[i] == 0) continue;
        // Entries run from the oldest day to today. With 28 of them, index 0 is last - 27 and
        // index 27 is last itself.
        std::string date = ProgressBook::DateOf(last - static_cast<long>(perDay.size() - 1 - i));
        // The bar stops at 60 marks while the number stays exact: 75 activities print 75 and 60
        // marks.
        std::printf("  %s %4d %s\n", date.c_str(), perDay[i],
                    std::string(static_cast<std::size_t>(std::min(perDay[i], 60)), '#').c_str());
    }
}

void PrintJson(const ProgressData& data, const std::string& file) {
    // The ordered type keeps keys in the order they are added; the plain json type would sort them
    // by name.
    nlohmann::ordered_json out;
    out["file"] = file;
    // Set explicitly so that an empty list prints as [] rather than null; the same goes for the
    // activities and days below.
    out["topics"] = nlohmann::ordered_json::array();
    for (const ProgressRow& row : ProgressSummary::Rows(data)) {
        nlohmann::ordered_json t;
        t["topic"] = row.topic;
        t["title"] = row.title;
        t["category"] = row.category;
        t["started"] = row.started;
        t["finished"] = row.finished;
        t["lastFinished"] = row.lastFinished;
        t["right"] = row.right;
        t["wrong"] = row.wrong;
        t["seconds"] = row.seconds;
        t["activities"] = nlohmann::ordered_json::array();
        // A row without a matching topic in the data keeps its empty activities list.
        if (const TopicProgress* topic = ProgressBook::Find(data, row.topic))
            for (const ActivityProgress& a : topic->activities)
                t["activities"].push_back(
                    {{"scene", a.scene}, {"right", a.right}, {"wrong", a.wrong}, {"seconds", a.seconds}});
        out["topics"].push_back(std::move(t));
    }
    // Every stored day is written, neither cut to the chart's 28 nor affected by --today.
    out["days"] = nlohmann::ordered_json::array();
    for (const DayProgress& d : data.days)
        out["days"].push_back({{"date", d.date},
                               {"activities", d.activities},
                               {"finished", d.finished},
                               {"seconds", d.seconds}});
    std::printf("%s\n", out.dump(2).c_str());
}

}  // namespace

int ProgressCommand(const std::vector<std::string>& args) {
    CommandLine line(args, {"--today"}, {"--help", "-h", "--forget", "--json"});
    if (line.Has("--help") || line.Has("-h")) {
        std::printf("%s", kProgressUsage);
        return 0;
    }
    // Only DayNumber's verdict on the date matters here; the number itself is discarded.
    long unused = 0;
    std::string today = line.Value("--today");
    // An empty date counts as not given and is replaced by the local date further down.
    if (!line.ok() || !line.words().empty() || (line.Has("--forget") && line.Has("--json")) ||
        (!today.empty() && !ProgressBook::DayNumber(today, unused))) {
        // The message is chosen in the same order as the tests above, so the last text is reached
        // only when the date is what failed.
        std::fprintf(stderr, "talvo progress: %s\n%s",
                     !line.ok()              ? line.error().c_str()
                     : !line.words().empty() ? "takes no words"
                     : line.Has("--forget")  ? "--forget and --json do not go together"
                                             : "--today takes a date YYYY-MM-DD",
                     kProgressUsage);
        return 2;
    }
    Log log;
    log.AddSink(Log::Terminal());
    SaveStore store(&log);
    if (store.root().empty()) {
        std::fprintf(stderr, "talvo progress: no user data folder is known (set TALVO_DATA_DIR or HOME)\n");
        return 1;
    }
    // Leaves before the data is read, so progress that cannot be read can still be removed.
    if (line.Has("--forget")) return Forget(store);
    const std::string full = Full(store, ProgressService::kPath);
    // Only shows: a bad file is reported and left where it is, for the game to deal with.
    ProgressData data;
    SaveStatus status = store.Inspect(ProgressService::kKey, ProgressService::kPath, data);
    // A missing file or key is not a failure: the run goes on to the printers and returns 0.
    // Anything else ends here, before either printer writes to standard output.
    if (status.code != SaveCode::Ok && status.code != SaveCode::NoFile && status.code != SaveCode::NoKey) {
        std::fprintf(stderr, "talvo progress: the progress at %s cannot be shown\n", full.c_str());
        return 1;
    }
    if (today.empty()) today = ProgressService::LocalToday();
    // The JSON form prints no "Progress:" line, as that would stop the output from parsing; the
    // path is in its "file" field instead.
    if (line.Has("--json")) {
        PrintJson(data, full);
    } else {
        if (status.code == SaveCode::Ok)
            std::printf("Progress: %s\n", full.c_str());
        else
            std::printf("No progress is saved yet (it would be at %s).\n", full.c_str());
        PrintTable(data, today);
    }
    std::vector<std::string> copies = store.AsideCopies(ProgressService::kPath);
    if (!copies.empty()) {
        // Written to standard error so that with --json standard output holds just the document,
        // ready to pipe into another program.
        std::fprintf(stderr,
                     "Copies kept aside (unreadable files; `talvo progress --forget` removes them):\n");
        for (const auto& c : copies) std::fprintf(stderr, "  %s\n", Full(store, c).c_str());
    }
    return 0;
}

}  // namespace talvo
