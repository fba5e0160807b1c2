#pragma once

namespace talvo {

class TypeRegistry;

/// Registers BoxCollider2D and CircleCollider2D.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace talvo
