#pragma once

#include <string>

namespace talvo {

class Component;
class ProblemList;
class Record;
struct PackData;

/// What `talvo check` warns about in the matching content: pairs without a word, a key or a
/// voice-over, columns of different lengths, holders with empty places. True when the record
/// is one of the matching records (checked here).
bool CheckMatchingRecord(const Record& record, const std::string& file, ProblemList& problems);

/// A matching manager's board: each set its content lists reach must fill every left item.
void CheckMatchingBoard(const Component& component, const std::string& file, const std::string& where,
                        const PackData& pack, ProblemList& problems);

}  // namespace talvo
