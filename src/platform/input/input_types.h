#pragma once

namespace talvo {

class TypeRegistry;

/// Registers EventTrigger.
void RegisterInputTypes(TypeRegistry& types);

}  // namespace talvo
