#pragma once

#include "content/drag_drop.h"
#include "content/emergency_plan.h"
#include "content/flow.h"
#include "content/graph.h"
#include "content/matching.h"
#include "content/multiple_choice.h"
#include "content/presentation.h"

namespace talvo {

class RecordRegistry;

/// Registers every authored content record type under its name and authoring menu path.
void RegisterContentRecords(RecordRegistry& records);

}  // namespace talvo
