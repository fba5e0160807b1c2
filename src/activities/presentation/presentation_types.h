#pragma once

namespace talvo {

class TypeRegistry;

/// Registers the story, step-by-step and flash-card components.
void RegisterPresentationTypes(TypeRegistry& types);

}  // namespace talvo
