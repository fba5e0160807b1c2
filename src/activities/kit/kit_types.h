#pragma once

namespace talvo {

class TypeRegistry;

/// Registers the kit's components (welcome panel, end panel).
void RegisterKitTypes(TypeRegistry& types);

}  // namespace talvo
