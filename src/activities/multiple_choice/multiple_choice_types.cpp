/*
 * Registers the multiple-choice family with the game: its component classes here, and its record
 * types through RegisterMultipleChoiceRecords. RegisterMultipleChoice is the entry point and
 * passes each registry on to the function that fills it. Register is instantiated with every
 * component class, so this source includes the headers of them all.
 */
#include "activities/multiple_choice/multiple_choice_types.h"

#include "activities/game_registries.h"
#include "activities/kit/welcome_manager.h"
#include "activities/multiple_choice/image_choice_handler.h"
#include "activities/multiple_choice/mc_1_image_3_choices_gm.h"
#include "activities/multiple_choice/mc_1_image_3_image_choices_gm.h"
#include "activities/multiple_choice/mc_1_image_4_choices_gm.h"
#include "activities/multiple_choice/mc_1_table_3_choices_gm.h"
#include "activities/multiple_choice/mc_one_image_two_choices_gm.h"
#include "activities/multiple_choice/mcq_3_image_choices_gm.h"
#include "activities/multiple_choice/multiple_choice.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "activities/multiple_choice/questionnaire_four_choices_gm.h"
#include "activities/multiple_choice/questionnaire_three_choices_gm.h"
#include "activities/multiple_choice/questionnaire_two_choices_gm.h"
#include "activities/multiple_choice/table_footer_handler.h"
#include "activities/multiple_choice/table_header_handler.h"
#include "activities/multiple_choice/table_row_handler.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/question_manager.h"

namespace talvo {

void RegisterMultipleChoiceTypes(TypeRegistry& types) {
    // As with the records, the string repeats the class name in each call but does not follow a
    // rename. A component added to the family needs its own line here.
    types.Register<MultipleChoiceButtonHandler>("MultipleChoiceButtonHandler");
    types.Register<QuestionnaireThreeChoicesGM>("QuestionnaireThreeChoicesGM");
    types.Register<QuestionnaireTwoChoicesGM>("QuestionnaireTwoChoicesGM");
    // This manager has its own component type but no records of its own; its Holder and Question
    // are the three-choice record types.
    types.Register<QuestionnaireFourChoicesGM>("QuestionnaireFourChoicesGM");
    types.Register<MC1Image3ChoicesGM>("MC1Image3ChoicesGM");
    types.Register<MC1Image4ChoicesGM>("MC1Image4ChoicesGM");
    types.Register<MC1Image3ImageChoicesGM>("MC1Image3ImageChoicesGM");
    types.Register<MCOneImageTwoChoicesGM>("MCOneImageTwoChoicesGM");
    types.Register<MC1Table3ChoicesGM>("MC1Table3ChoicesGM");
    types.Register<TableHeaderHandler>("TableHeaderHandler");
    types.Register<TableRowHandler>("TableRowHandler");
    types.Register<TableFooterHandler>("TableFooterHandler");
    types.Register<MCQ3ImageChoicesGM>("MCQ3ImageChoicesGM");
    types.Register<ImageChoiceHandler>("ImageChoiceHandler");
}

// Either registry pointer may be null, and that half is then skipped without a report, so a caller
// can fill only the records or only the types. Neither half reads what the other registered.
void RegisterMultipleChoice(const GameRegistries& game) {
    if (game.records) RegisterMultipleChoiceRecords(*game.records);
    if (game.types) RegisterMultipleChoiceTypes(*game.types);
}

}  // namespace talvo
