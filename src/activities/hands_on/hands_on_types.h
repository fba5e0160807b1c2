#pragma once

namespace talvo {

class RecordRegistry;
class TypeRegistry;
struct GameRegistries;

/// Registers the hands-on components (slicing fractions, friction, experience journal).
void RegisterHandsOnTypes(TypeRegistry& types);
/// Registers the hands-on holders (the shapes to slice, the journal's experiences).
void RegisterHandsOnRecords(RecordRegistry& records);

/// The family's one registration, named in activities/activity_families.inc.
void RegisterHandsOn(const GameRegistries& game);

}  // namespace talvo
