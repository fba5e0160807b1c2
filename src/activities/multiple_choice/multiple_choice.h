#pragma once

#include <string>
#include <vector>

#include "content/flow.h"
#include "platform/core/record.h"
#include "platform/core/rule_report.h"

namespace talvo {

struct AudioClip;
struct Sprite;

/// One answer choice; the first `item` is both the label and the compared answer.
struct ScriptableMCChoice : Record {
    std::vector<const ScriptableImageAssets*> images;
    std::vector<std::string> item;
    std::vector<const AudioClip*> voiceOver;

    template <class V>
    void Fields(V& v) {
        v("images", images);
        v("item", item);
        v("voiceOver", voiceOver);
    }

    static void Rules(const ScriptableMCChoice& record, RuleReport& report);
};

/// The fields of a text question with text answers; each record type of that shape
/// derives from it so that it stays a type of its own.
struct QuestionnaireQuestion : Record {
    std::string instructions;
    std::string question;
    std::string answer;
    std::vector<const AudioClip*> questionVO;
    std::vector<const ScriptableMCChoice*> scriptableMCChoice;

    template <class V>
    void Fields(V& v) {
        v("instructions", instructions);
        v("question", question);
        v("answer", answer);
        v("questionVO", questionVO);
        v("scriptableMCChoice", scriptableMCChoice);
    }

    static void Rules(const QuestionnaireQuestion& record, RuleReport& report);
};

/// The fields of a question with a picture (the first of `objects`) and text answers.
struct OneImageQuestion : Record {
    std::string question;
    std::string answer;
    std::vector<const AudioClip*> questionVO;
    std::vector<const ScriptableImageAssets*> objects;
    std::vector<const ScriptableMCChoice*> scriptableMCChoice;

    template <class V>
    void Fields(V& v) {
        v("question", question);
        v("answer", answer);
        v("questionVO", questionVO);
        v("objects", objects);
        v("scriptableMCChoice", scriptableMCChoice);
    }

    static void Rules(const OneImageQuestion& record, RuleReport& report);
};

/// One written question with its choices, one per button.
struct ScriptableMCQuestionnaireThreeChoices : QuestionnaireQuestion {};

/// The two-choice question: the same fields, a type of its own so holders stay apart.
struct ScriptableMCQuestionnaireTwoChoices : QuestionnaireQuestion {};

/// The questions of one appearance of the three-choice (and four-choice) scene.
struct ScriptableHolderMCQuestionnaireThreeChoices : Record {
    const AudioClip* instruction = nullptr;
    std::vector<const ScriptableMCQuestionnaireThreeChoices*> mCQuestionnaire_3_ChoicesHolder;

    template <class V>
    void Fields(V& v) {
        v("instruction", instruction);
        v("mCQuestionnaire_3_ChoicesHolder", mCQuestionnaire_3_ChoicesHolder);
    }

    static void Rules(const ScriptableHolderMCQuestionnaireThreeChoices& record, RuleReport& report) {
        report.NoEmptyEntries(record.mCQuestionnaire_3_ChoicesHolder, "mCQuestionnaire_3_ChoicesHolder",
                              "a question");
    }
};

struct ScriptableHolderMCQuestionnaireTwoChoices : Record {
    const AudioClip* instruction = nullptr;
    std::vector<const ScriptableMCQuestionnaireTwoChoices*> mCQuestionnaire_2_ChoicesHolder;

    template <class V>
    void Fields(V& v) {
        v("instruction", instruction);
        v("mCQuestionnaire_2_ChoicesHolder", mCQuestionnaire_2_ChoicesHolder);
    }

    static void Rules(const ScriptableHolderMCQuestionnaireTwoChoices& record, RuleReport& report) {
        report.NoEmptyEntries(record.mCQuestionnaire_2_ChoicesHolder, "mCQuestionnaire_2_ChoicesHolder",
                              "a question");
    }
};

/// One question with a picture (the first of `objects`).
struct ScriptableMCOneImageThreeChoices : OneImageQuestion {};

struct ScriptableMCOneImageTwoChoices : OneImageQuestion {
    static void Rules(const ScriptableMCOneImageTwoChoices& record, RuleReport& report);
};

/// Authorable, read by no activity.
struct ScriptableMCThreeImageChoices : OneImageQuestion {
    static void Rules(const ScriptableMCThreeImageChoices& record, RuleReport& report);
};

struct ScriptableHolderMCOneImage3Choices : Record {
    const AudioClip* instruction = nullptr;
    std::vector<const ScriptableMCOneImageThreeChoices*> mC_1_Image_3_ChoicesHolder;

    template <class V>
    void Fields(V& v) {
        v("instruction", instruction);
        v("mC_1_Image_3_ChoicesHolder", mC_1_Image_3_ChoicesHolder);
    }

    static void Rules(const ScriptableHolderMCOneImage3Choices& record, RuleReport& report) {
        report.NoEmptyEntries(record.mC_1_Image_3_ChoicesHolder, "mC_1_Image_3_ChoicesHolder", "a question");
    }
};

struct ScriptableHolderMCOneImage2Choices : Record {
    const AudioClip* instruction = nullptr;
    std::vector<const ScriptableMCOneImageTwoChoices*> mC_1_Image_2_ChoicesHolder;

    template <class V>
    void Fields(V& v) {
        v("instruction", instruction);
        v("mC_1_Image_2_ChoicesHolder", mC_1_Image_2_ChoicesHolder);
    }

    static void Rules(const ScriptableHolderMCOneImage2Choices& record, RuleReport& report) {
        report.NoEmptyEntries(record.mC_1_Image_2_ChoicesHolder, "mC_1_Image_2_ChoicesHolder", "a question");
    }
};

/// One row of a picture table: `rowNumber` copies of `rowSprite`.
struct TableRow : Record {
    const Sprite* rowSprite = nullptr;
    std::string rowName;
    int rowNumber = 0;

    template <class V>
    void Fields(V& v) {
        v("rowSprite", rowSprite);
        v("rowName", rowName);
        v("rowNumber", rowNumber);
    }

    static void Rules(const TableRow& record, RuleReport& report);
};

/// A picture table (pictograph) with its header and legend.
struct ScriptableTable : Record {
    const Sprite* tableImage = nullptr;
    std::string firstColumnName;
    std::string secondColumnName;
    std::string legend;
    std::vector<const TableRow*> tableRows;

    template <class V>
    void Fields(V& v) {
        v("tableImage", tableImage);
        v("firstColumnName", firstColumnName);
        v("secondColumnName", secondColumnName);
        v("legend", legend);
        v("tableRows", tableRows);
    }
};

/// One appearance of the table scene: the table and its questions.
struct ScriptableHolderOneTable3Choices : Record {
    const ScriptableTable* table = nullptr;
    std::vector<const ScriptableMCOneImageThreeChoices*> mC_1_Image_3_ChoicesHolder;

    template <class V>
    void Fields(V& v) {
        v("table", table);
        v("mC_1_Image_3_ChoicesHolder", mC_1_Image_3_ChoicesHolder);
    }

    static void Rules(const ScriptableHolderOneTable3Choices& record, RuleReport& report) {
        report.NoEmptyEntries(record.mC_1_Image_3_ChoicesHolder, "mC_1_Image_3_ChoicesHolder", "a question");
    }
};

/// One question answered by tapping one of three pictures (compared by exact name).
struct ScriptableMCOneQuestionThreeImages : Record {
    std::string instructions;
    std::string question;
    std::string answer;
    std::vector<const AudioClip*> questionVO;
    std::vector<const ScriptableImageAssets*> choices;

    template <class V>
    void Fields(V& v) {
        v("instructions", instructions);
        v("question", question);
        v("answer", answer);
        v("questionVO", questionVO);
        v("choices", choices);
    }

    static void Rules(const ScriptableMCOneQuestionThreeImages& record, RuleReport& report);
};

}  // namespace talvo
