#pragma once

namespace talvo {

class TypeRegistry;

/// Registers the graph family's components (tables and graphs).
void RegisterGraphTypes(TypeRegistry& types);

}  // namespace talvo
