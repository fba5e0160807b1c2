#pragma once

namespace talvo {

class TypeRegistry;
struct GameRegistries;

/// Registers the emergency plan's components.
void RegisterEmergencyPlanTypes(TypeRegistry& types);

/// The family's one registration, named in activities/activity_families.inc.
void RegisterEmergencyPlan(const GameRegistries& game);

}  // namespace talvo
