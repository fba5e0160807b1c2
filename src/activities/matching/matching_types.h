#pragma once

namespace talvo {

class RecordRegistry;
class TypeRegistry;
struct GameRegistries;

/// Registers the line connector and the three matching managers.
void RegisterMatchingTypes(TypeRegistry& types);

/// The family's one registration, named in activities/activity_families.inc.
void RegisterMatching(const GameRegistries& game);

/// Registers the family's record types under their names and authoring menu paths.
void RegisterMatchingRecords(RecordRegistry& records);

}  // namespace talvo
