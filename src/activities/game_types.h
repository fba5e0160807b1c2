#pragma once

namespace talvo {

class TypeRegistry;

/// Registers every game component a content pack may name: the flow spine, the low services,
/// the activity kit and every activity family listed in activities/activity_families.inc (the
/// platform's own types come with the World).
void RegisterGameTypes(TypeRegistry& types);

}  // namespace talvo
