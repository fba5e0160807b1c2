#pragma once

namespace talvo {

class RecordRegistry;
class TypeRegistry;
struct GameRegistries;

/// Registers every drag-and-drop component under its class name.
void RegisterDragDropTypes(TypeRegistry& types);

/// The family's one registration, named in activities/activity_families.inc.
void RegisterDragDrop(const GameRegistries& game);

/// Registers the family's record types under their names and authoring menu paths.
void RegisterDragDropRecords(RecordRegistry& records);

}  // namespace talvo
