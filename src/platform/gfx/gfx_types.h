#pragma once

namespace talvo {

class TypeRegistry;

/// Registers Camera, LineRenderer and SpriteRenderer.
void RegisterGfxTypes(TypeRegistry& types);

}  // namespace talvo
