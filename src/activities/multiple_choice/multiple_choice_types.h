#pragma once

namespace talvo {

class RecordRegistry;
class TypeRegistry;
struct GameRegistries;

/// Registers every multiple-choice component under its class name.
void RegisterMultipleChoiceTypes(TypeRegistry& types);

/// The family's one registration, named in activities/activity_families.inc.
void RegisterMultipleChoice(const GameRegistries& game);

/// Registers the family's record types under their names and authoring menu paths.
void RegisterMultipleChoiceRecords(RecordRegistry& records);

}  // namespace talvo
