#pragma once

namespace talvo {

class TypeRegistry;

/// Registers the hands-on components (slicing fractions, friction, experience journal).
void RegisterHandsOnTypes(TypeRegistry& types);

}  // namespace talvo
