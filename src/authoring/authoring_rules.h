#pragma once

#include <set>
#include <string>

namespace talvo {

class Component;
class ProblemList;
class Record;
class RecordRegistry;
struct ComponentType;
struct PackData;

/// Runs a record's own authoring rules (its type's `Rules`, found by the registry): warnings,
/// since the game goes on without the missing piece but the learner would meet a gap.
void CheckRecordRules(const Record& record, const std::string& file, const std::set<std::string>& sceneNames,
                      const RecordRegistry& records, ProblemList& problems);

/// Runs an authored component's own rules; when they declare a board of answer buttons, every
/// question its content lists reach (directly or through a holder) must offer at least one
/// answer per button.
void CheckComponentRules(Component& component, const ComponentType& type, const std::string& file,
                         const std::string& where, const PackData& pack, ProblemList& problems);

}  // namespace talvo
