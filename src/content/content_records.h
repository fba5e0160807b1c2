#pragma once

#include "content/flow.h"

namespace talvo {

class RecordRegistry;

/// Registers the record types every family shares (flows, image and word assets, praise) under
/// their names and authoring menu paths; each family registers its own from its folder.
void RegisterSharedRecords(RecordRegistry& records);

}  // namespace talvo
