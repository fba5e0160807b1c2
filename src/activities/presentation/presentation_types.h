#pragma once

namespace talvo {

class RecordRegistry;
class TypeRegistry;
struct GameRegistries;

/// Registers the story, step-by-step and flash-card components.
void RegisterPresentationTypes(TypeRegistry& types);

/// The family's one registration, named in activities/activity_families.inc.
void RegisterPresentation(const GameRegistries& game);

/// Registers the family's record types under their names and authoring menu paths.
void RegisterPresentationRecords(RecordRegistry& records);

}  // namespace talvo
