#pragma once

namespace talvo {

class TypeRegistry;

/// Registers the activity services' components (audio, replay, cue, sounds).
void RegisterServiceTypes(TypeRegistry& types);

}  // namespace talvo
