/*
 * Hands the one registry to each family's function in turn, so a single call registers them all.
 */
#include "content/content_records.h"

namespace talvo {

void RegisterContentRecords(RecordRegistry& records) {
    RegisterFlowRecords(records);
    RegisterMultipleChoiceRecords(records);
    RegisterMatchingRecords(records);
    RegisterDragDropRecords(records);
    RegisterGraphRecords(records);
    RegisterPresentationRecords(records);
}

}  // namespace talvo
