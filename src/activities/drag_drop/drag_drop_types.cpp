/*
 * Makes the family's components known by name to the type registry and gives the program one entry
 * point for the whole family. RegisterDragDrop receives the game's registries and passes each one
 * that exists to the function that fills it.
 */
#include "activities/drag_drop/drag_drop_types.h"

#include "activities/drag_drop/drag_drop.h"
#include "activities/drag_drop/drag_to_the_basket_gm.h"
#include "activities/drag_drop/drag_words_to_basket_gm.h"
#include "activities/drag_drop/draggable_objects.h"
#include "activities/drag_drop/dragging_handler.h"
#include "activities/drag_drop/dragging_pair.h"
#include "activities/drag_drop/moon_end.h"
#include "activities/drag_drop/moon_patterns_gm.h"
#include "activities/drag_drop/moon_phase_handler.h"
#include "activities/drag_drop/moon_phases_gm.h"
#include "activities/drag_drop/obj_manager.h"
#include "activities/drag_drop/sequenc_events_gm.h"
#include "activities/game_registries.h"
#include "activities/kit/welcome_manager.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "services/question_manager.h"

namespace talvo {

// The names are plain strings, separate from the C++ identifiers, so renaming a class leaves its
// registered name as it was until the string is changed too.
void RegisterDragDropTypes(TypeRegistry& types) {
    types.Register<DraggableObjects>("DraggableObjects");
    types.Register<ObjManager>("ObjManager");
    types.Register<DragToTheBasketGM>("DragToTheBasketGM");
    types.Register<DragWordsToBasketGM>("DragWordsToBasketGM");
    types.Register<DraggingPair>("DraggingPair");
    types.Register<DraggingHandler>("DraggingHandler");
    types.Register<SequencEventsGM>("SequencEventsGM");
    // MoonPatternsGM also adds this one from code, to the places of the cycle that are not clues.
    types.Register<MoonEnd>("MoonEnd");
    types.Register<MoonPhaseHandler>("MoonPhaseHandler");
    types.Register<MoonPhasesGM>("MoonPhasesGM");
    types.Register<MoonPatternsGM>("MoonPatternsGM");
}

// Either registry pointer may be null, and the two checks are independent: with only `types` set,
// the components are registered and the records are skipped.
void RegisterDragDrop(const GameRegistries& game) {
    if (game.records) RegisterDragDropRecords(*game.records);
    if (game.types) RegisterDragDropTypes(*game.types);
}

}  // namespace talvo
