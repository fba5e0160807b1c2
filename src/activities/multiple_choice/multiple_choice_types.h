#pragma once

namespace talvo {

class TypeRegistry;

/// Registers every multiple-choice component under its class name.
void RegisterMultipleChoiceTypes(TypeRegistry& types);

}  // namespace talvo
