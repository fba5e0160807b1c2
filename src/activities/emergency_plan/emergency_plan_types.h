#pragma once

namespace talvo {

class TypeRegistry;

/// Registers the emergency plan's components.
void RegisterEmergencyPlanTypes(TypeRegistry& types);

}  // namespace talvo
