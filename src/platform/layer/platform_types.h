#pragma once

namespace talvo {

class TypeRegistry;

/// Registers the layer's own component types (widgets, audio sources, physics areas ...) under
/// their class names. Whoever makes a World calls it on `world.types()` before building scenes:
/// it stands above every module it names, so the world below cannot call it itself.
void RegisterPlatformTypes(TypeRegistry& types);

}  // namespace talvo
