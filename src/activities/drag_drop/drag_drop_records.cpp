/*
 * Ties the family's authored content types to the names and menu paths they are known by in the
 * record registry. It runs through RegisterDragDrop, which calls it when a record registry is
 * supplied.
 */
#include "activities/drag_drop/drag_drop.h"
#include "activities/drag_drop/drag_drop_types.h"
#include "platform/core/type_registry.h"

namespace talvo {

// Basket sorting, sequencing, moon: each record type under its name and authoring menu path.
void RegisterDragDropRecords(RecordRegistry& r) {
    r.Register<ScriptableDragToTheBasketChoices>("ScriptableDragToTheBasketChoices",
                                                 "TalvoData/Drag To The Basket Choices");
    r.Register<ScriptableDragTheWordsToBasketChoices>("ScriptableDragTheWordsToBasketChoices",
                                                      "TalvoData/Drag The Word To Basket Choices");
    // A holder groups sets of the type registered just above. DragWordsToBasketGM accepts either
    // kind from the flow, so both need their own registration.
    r.Register<ScriptableDragTheWordsToBasketChoicesHolder>(
        "ScriptableDragTheWordsToBasketChoicesHolder",
        "TalvoData/Holder/ScriptableDragTheWordsToBasketChoicesHolder");
    r.Register<ScriptableSequencingEvents>("ScriptableSequencingEvents", "TalvoData/Sequencing Events");
    r.Register<ScriptableMoonPhases>("ScriptableMoonPhases", "TalvoData/Moon Phases Holder");
    r.Register<MoonInfoScriptable>("MoonInfoScriptable", "TalvoData/MoonInfo");
}

}  // namespace talvo
