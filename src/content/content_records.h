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

/// Each family registers its own record types from src/content/<family>_records.cpp; a new
/// family adds one line to RegisterContentRecords.
void RegisterFlowRecords(RecordRegistry& records);
void RegisterMultipleChoiceRecords(RecordRegistry& records);
void RegisterMatchingRecords(RecordRegistry& records);
void RegisterDragDropRecords(RecordRegistry& records);
void RegisterGraphRecords(RecordRegistry& records);
void RegisterPresentationRecords(RecordRegistry& records);

/// Registers every authored content record type under its name and authoring menu path.
void RegisterContentRecords(RecordRegistry& records);

}  // namespace talvo
