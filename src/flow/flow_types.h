#pragma once

namespace talvo {

class TypeRegistry;

/// Registers the flow's components (controller, loader, start-up screens, navigation bar).
void RegisterFlowTypes(TypeRegistry& types);

}  // namespace talvo
