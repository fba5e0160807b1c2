#pragma once

namespace talvo {

class RecordRegistry;
class TypeRegistry;
struct GameRegistries;

/// Registers the graph family's components (tables and graphs).
void RegisterGraphTypes(TypeRegistry& types);

/// The family's one registration, named in activities/activity_families.inc.
void RegisterGraph(const GameRegistries& game);

/// Registers the family's record types under their names and authoring menu paths.
void RegisterGraphRecords(RecordRegistry& records);

}  // namespace talvo
