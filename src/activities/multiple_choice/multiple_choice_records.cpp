/*
 * Enters the multiple-choice record types in the registry it is given, one call per type, each
 * pairing the C++ type with a name string and a menu path. RegisterMultipleChoice runs it when the
 * game supplies a record registry.
 */
#include "activities/multiple_choice/multiple_choice.h"
#include "activities/multiple_choice/multiple_choice_types.h"
#include "platform/core/type_registry.h"

namespace talvo {

// Multiple choice: each record type under its name and authoring menu path.
void RegisterMultipleChoiceRecords(RecordRegistry& r) {
    // In each call the name string repeats the C++ type name, but it is a separate literal:
    // renaming the type leaves the registered name as it was, and a new record type needs a call
    // of its own.
    r.Register<ScriptableMCChoice>("ScriptableMCChoice", "TalvoData/MC Choice Item");
    // The four-button questionnaire uses this record too, through its Question alias. The number
    // of choices comes from the question's choice list, not from the type, so there is no separate
    // four-choice record.
    r.Register<ScriptableMCQuestionnaireThreeChoices>("ScriptableMCQuestionnaireThreeChoices",
                                                      "TalvoData/MC Questionnaire Three Choices");
    r.Register<ScriptableMCQuestionnaireTwoChoices>("ScriptableMCQuestionnaireTwoChoices",
                                                    "TalvoData/MC Questionnaire Two Choices");
    // Holder types are grouped under "TalvoData/Holder", apart from the questions and choices,
    // which sit directly under "TalvoData".
    r.Register<ScriptableHolderMCQuestionnaireThreeChoices>(
        "ScriptableHolderMCQuestionnaireThreeChoices", "TalvoData/Holder/MC Questionnaire Three Choices");
    r.Register<ScriptableHolderMCQuestionnaireTwoChoices>("ScriptableHolderMCQuestionnaireTwoChoices",
                                                          "TalvoData/Holder/MC Questionnaire Two Choices");
    r.Register<ScriptableMCOneImageThreeChoices>("ScriptableMCOneImageThreeChoices",
                                                 "TalvoData/MC One Image Three Choices");
    r.Register<ScriptableMCOneImageTwoChoices>("ScriptableMCOneImageTwoChoices",
                                               "TalvoData/MC One Image Two Choices");
    r.Register<ScriptableMCThreeImageChoices>("ScriptableMCThreeImageChoices",
                                              "TalvoData/MC Three Image Choices");
    // The path writes the counts as digits with hyphens, unlike the registered name, so neither
    // string can be derived from the other.
    r.Register<ScriptableHolderMCOneImage3Choices>("ScriptableHolderMCOneImage3Choices",
                                                   "TalvoData/Holder/MC-1-Image-3-Choices");
    r.Register<ScriptableHolderMCOneImage2Choices>("ScriptableHolderMCOneImage2Choices",
                                                   "TalvoData/Holder/MC-1-Image-2-Choices");
    r.Register<ScriptableHolderOneTable3Choices>("ScriptableHolderOneTable3Choices",
                                                 "TalvoData/Holder/MC-1-Table-3-Choices");
    r.Register<ScriptableTable>("ScriptableTable", "TalvoData/Tables/Table");
    // The menu shows this type as "RowData", while its registered name stays "TableRow".
    r.Register<TableRow>("TableRow", "TalvoData/Tables/RowData");
    r.Register<ScriptableMCOneQuestionThreeImages>("ScriptableMCOneQuestionThreeImages",
                                                   "TalvoData/MC One Question Three Images");
}

}  // namespace talvo
