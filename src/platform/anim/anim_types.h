#pragma once

namespace talvo {

class TypeRegistry;

/// Registers Animator.
void RegisterAnimTypes(TypeRegistry& types);

}  // namespace talvo
