#pragma once

namespace talvo {

class TypeRegistry;

/// Registers the line connector and the three matching managers.
void RegisterMatchingTypes(TypeRegistry& types);

}  // namespace talvo
