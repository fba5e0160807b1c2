#pragma once

namespace talvo {

class TypeRegistry;
struct GameRegistries;

/// Registers the hands-on components (slicing fractions, friction, experience journal).
void RegisterHandsOnTypes(TypeRegistry& types);

/// The family's one registration, named in activities/activity_families.inc.
void RegisterHandsOn(const GameRegistries& game);

}  // namespace talvo
