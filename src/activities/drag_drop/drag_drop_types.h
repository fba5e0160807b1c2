#pragma once

namespace talvo {

class TypeRegistry;

/// Registers every drag-and-drop component under its class name.
void RegisterDragDropTypes(TypeRegistry& types);

}  // namespace talvo
