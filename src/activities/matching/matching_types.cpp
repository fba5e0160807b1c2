/*
 * Ties the matching activities into the game's registries. The component types go in under string
 * names, while the record types are passed on to their own registration function.
 */
#include "activities/matching/matching_types.h"

#include "activities/game_registries.h"
#include "activities/kit/welcome_manager.h"
#include "activities/matching/image_to_image_gm.h"
#include "activities/matching/line_handler.h"
#include "activities/matching/line_handler_end.h"
#include "activities/matching/match_word_to_word_gm.h"
#include "activities/matching/matching.h"
#include "activities/matching/matching_words_to_image_manager.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/line_renderer.h"
#include "platform/ui/text.h"
#include "services/question_manager.h"

namespace talvo {

void RegisterMatchingTypes(TypeRegistry& types) {
    // Each name is the string key that its class is registered under, so renaming a class does not
    // require changing the key.
    types.Register<LineHandler>("LineHandler");
    types.Register<LineHandlerEnd>("LineHandlerEnd");
    types.Register<MatchingWordsToImageManager>("MatchingWordsToImageManager");
    types.Register<MatchWordToWordGM>("MatchWordToWordGM");
    types.Register<ImageToImageGM>("ImageToImageGM");
}

// Either registry may be null: that half is skipped and the other still runs.
void RegisterMatching(const GameRegistries& game) {
    if (game.records) RegisterMatchingRecords(*game.records);
    if (game.types) RegisterMatchingTypes(*game.types);
}

}  // namespace talvo
