#include "content/content_records.h"

#include "platform/core/type_registry.h"

namespace talvo {

void RegisterContentRecords(RecordRegistry& r) {
    // Flow and shared assets.
    r.Register<ScriptableFlow>("ScriptableFlow", "TalvoData/Game Flow");
    r.Register<ScriptableImageAssets>("ScriptableImageAssets", "TalvoData/Image Assets");
    r.Register<ScriptableWordAssets>("ScriptableWordAssets", "TalvoData/Word Assets");
    r.Register<ScriptableCongratulations>("ScriptableCongratulations", "TalvoData/Congratulations Data");
    r.Register<TopicFlow>("TopicFlow", "TalvoData/TopicFlow");
    r.Register<ScriptableActivityInformation>("ScriptableActivityInformation",
                                              "TalvoData/Activity Information Screen");
    r.Register<ScriptableGameInstruction>("ScriptableGameInstruction", "TalvoData/Game Instruction");

    // Multiple choice.
    r.Register<ScriptableMCChoice>("ScriptableMCChoice", "TalvoData/MC Choice Item");
    r.Register<ScriptableMCQuestionnaireThreeChoices>("ScriptableMCQuestionnaireThreeChoices",
                                                      "TalvoData/MC Questionnaire Three Choices");
    r.Register<ScriptableMCQuestionnaireTwoChoices>("ScriptableMCQuestionnaireTwoChoices",
                                                    "TalvoData/MC Questionnaire Two Choices");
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
    r.Register<ScriptableHolderMCOneImage3Choices>("ScriptableHolderMCOneImage3Choices",
                                                   "TalvoData/Holder/MC-1-Image-3-Choices");
    r.Register<ScriptableHolderMCOneImage2Choices>("ScriptableHolderMCOneImage2Choices",
                                                   "TalvoData/Holder/MC-1-Image-2-Choices");
    r.Register<ScriptableHolderOneTable3Choices>("ScriptableHolderOneTable3Choices",
                                                 "TalvoData/Holder/MC-1-Table-3-Choices");
    r.Register<ScriptableTable>("ScriptableTable", "TalvoData/Tables/Table");
    r.Register<TableRow>("TableRow", "TalvoData/Tables/RowData");
    r.Register<ScriptableMCOneQuestionThreeImages>("ScriptableMCOneQuestionThreeImages",
                                                   "TalvoData/MC One Question Three Images");

    // Matching.
    r.Register<ScriptableMatchingImageToWords>("ScriptableMatchingImageToWords",
                                               "TalvoData/Matching Image To Words");
    r.Register<MatchingImageToWordsHolder>("MatchingImageToWordsHolder",
                                           "TalvoData/Holder/MatchingImageToWordsHolder");
    r.Register<ScriptableMatchingWordsToWordsPairHolder>("ScriptableMatchingWordsToWordsPairHolder",
                                                         "TalvoData/Holder/Matching Words To Words Holder");
    r.Register<ScriptableMatchingWordsToWordsPair>("ScriptableMatchingWordsToWordsPair",
                                                   "TalvoData/Matching Words To Words Pair");
    r.Register<ScriptableMatchingImageToImage>("ScriptableMatchingImageToImage",
                                               "TalvoData/Matching Image to Image");
    r.Register<MatchingImageToImageHolder>("MatchingImageToImageHolder",
                                           "TalvoData/Holder/MatchingImageToImageHolder");
    r.Register<ScriptableMatchingImageToImagePair>("ScriptableMatchingImageToImagePair",
                                                   "TalvoData/Matching Image To Image Pair");
    r.Register<ScriptableMatchingImageToImagePairHolder>("ScriptableMatchingImageToImagePairHolder",
                                                         "TalvoData/Holder/Matching Image To Image Holder");
    r.Register<ScriptableMatchingImageToWordsPair>("ScriptableMatchingImageToWordsPair",
                                                   "TalvoData/Matching Image To Words Pair");
    r.Register<ScriptableMatchingWordsToWords>("ScriptableMatchingWordsToWords",
                                               "TalvoData/Matching Words To Words");

    // Basket sorting, sequencing, moon.
    r.Register<ScriptableDragToTheBasketChoices>("ScriptableDragToTheBasketChoices",
                                                 "TalvoData/Drag To The Basket Choices");
    r.Register<ScriptableDragTheWordsToBasketChoices>("ScriptableDragTheWordsToBasketChoices",
                                                      "TalvoData/Drag The Word To Basket Choices");
    r.Register<ScriptableDragTheWordsToBasketChoicesHolder>(
        "ScriptableDragTheWordsToBasketChoicesHolder",
        "TalvoData/Holder/ScriptableDragTheWordsToBasketChoicesHolder");
    r.Register<ScriptableSequencingEvents>("ScriptableSequencingEvents", "TalvoData/Sequencing Events");
    r.Register<ScriptableMoonPhases>("ScriptableMoonPhases", "TalvoData/Moon Phases Holder");
    r.Register<MoonInfoScriptable>("MoonInfoScriptable", "TalvoData/MoonInfo");

    // Graphs and tables.
    r.Register<GraphScriptable>("GraphScriptable", "Graph/ScriptableGraph");
    r.Register<ScriptableGraphHolder>("ScriptableGraphHolder", "Graph/ScriptableGraphHolder");
    r.Register<ScriptableTabsandGraphs>("ScriptableTabsandGraphs",
                                        "TalvoData/Tabular Form and Graphs Answer");
    r.Register<ScriptableTabsHolder>("ScriptableTabsHolder", "Graph/ScriptableTabHolder");

    // Story, step by step, flash cards.
    r.Register<ScriptableStoryItem>("ScriptableStoryItem", "TalvoData/Story Item");
    r.Register<ScriptableStepByStepItems>("ScriptableStepByStepItems", "TalvoData/Step by Step Items");
    r.Register<ScriptableFlashingCardsItems>("ScriptableFlashingCardsItems", "TalvoData/FlashingCards Items");
}

}  // namespace talvo
