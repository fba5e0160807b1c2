#pragma once

namespace talvo {

class TypeRegistry;

/// Registers every game component a content pack may name: the flow spine, the activity
/// services and the multiple-choice activities (the platform's own types come with the World).
void RegisterGameTypes(TypeRegistry& types);

}  // namespace talvo
