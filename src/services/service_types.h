#pragma once

namespace talvo {

class TypeRegistry;

/// Registers the activity services' components (audio, welcome panel, replay, cue, end panel).
void RegisterServiceTypes(TypeRegistry& types);

}  // namespace talvo
