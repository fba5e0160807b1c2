/*
 * Checks which entry of which content list the multiple choice managers show for a category, a
 * flow index and a repeat counter. A field visitor fills a manager's numbered lists with three
 * records each, whose question text is "<list>#<position>", so the text on the question label
 * names the choice that was made. A table ties each manager to its scene and to a function that
 * builds and fills it, and the tests run over that table. The lists have to be filled while the
 * scene is being built, before the manager chooses.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "mc_scenes.h"
#include "platform/core/field.h"

namespace talvo::mc_test {
namespace {

/// Fills every content list of a manager (fields named like "math_44") with three holders,
/// each made by `make` from a label "<list>#<position>".
class ContentListFiller : public FieldVisitor {
  public:
    // `make` is called once for each place, so the three entries of a list are told apart by their
    // labels.
    explicit ContentListFiller(std::function<const Record*(const std::string&)> make)
        : make_(std::move(make)) {}
    void Visit(const char* name, FieldRef field) override {
        if (field.kind != FieldKind::List || field.ops->elementKind != FieldKind::Record) return;
        std::string n = name;
        // The last underscore splits the name and only digits may follow it: "math_44" is filled,
        // while a name without an underscore, with nothing after it or with a letter in its tail
        // is skipped.
        auto underscore = n.rfind('_');
        if (underscore == std::string::npos || underscore + 1 == n.size()) return;
        for (std::size_t i = underscore + 1; i < n.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return;
        // Three places give the valid positions 0 to 2; the test with counter 3 relies on this
        // size.
        field.ops->resize(field.ptr, 3);
        for (std::size_t i = 0; i < 3; ++i) {
            FieldRef element = field.ops->element(field.ptr, i);
            const Record* record = make_(n + "#" + std::to_string(i));
            // The field is reached without its static type, so the record is checked against the
            // list's element type before the pointer is written. A failed check leaves this Visit
            // at once, and the remaining places stay unfilled.
            ASSERT_TRUE(element.ops->acceptsRecord(record)) << n;
            element.ops->setPtr(element.ptr, const_cast<Record*>(record));
        }
    }

  private:
    std::function<const Record*(const std::string&)> make_;
};

// The label goes to both the holder and its only question, so the shown text tells which holder
// was read. `Q` has to be the question type the manager's lists take, or the check in the filler
// fails.
template <class Q>
const Record* QuestionHolder(McWorld& m, const std::string& label) {
    // Whole choices (text, clip, picture), so that only the content choice can log.
    const AudioClip* clip = m.Clip(0.5);
    auto* a = m.Choice("A", clip, m.Picture("A"));
    auto* b = m.Choice("B", clip, m.Picture("B"));
    return MakeHolder<Q>(m, label, {MakeQuestion<Q>(m, label, "A", {a, b})});
}

/// Builds the manager `GM` with all its lists filled; returns the question label.
template <class GM, class Q>
Ref<Text> BuildMember(McWorld& m, Node& canvas) {
    Family f;
    BuildFamily<GM>(m, canvas, f, 2, [&](GM& gm) {
        // The lists are all filled and not just the expected one, so a wrong choice shows another
        // list's label instead of an empty text.
        ContentListFiller filler([&](const std::string& label) { return QuestionHolder<Q>(m, label); });
        WalkFields(gm, filler);
    });
    return f.question;
}

Ref<Text> BuildTable(McWorld& m, Node& canvas) {
    Family f;
    BuildFamily<MC1Table3ChoicesGM>(m, canvas, f, 2, [&](MC1Table3ChoicesGM& gm) {
        // This manager's lists take table holders, so the entries come from MakeTableHolder and
        // not from QuestionHolder.
        ContentListFiller filler([&](const std::string& label) -> const Record* {
            return MakeTableHolder(m, label,
                                   {MakeQuestion<ScriptableMCOneImageThreeChoices>(
                                       m, label, "A", {m.Choice("A"), m.Choice("B")})});
        });
        WalkFields(gm, filler);
    });
    return f.question;
}

Ref<Text> BuildPictureChoice(McWorld& m, Node& canvas) {
    Text& question = m.AddLabel(canvas, "Question", 300);
    Node& activity = m.w->CreateNode("Activity", &canvas);
    auto& gm = activity.AddComponent<MCQ3ImageChoicesGM>();
    gm.questionTMP = &question;
    for (int i = 0; i < 2; ++i)
        gm.choiceHandlers.push_back(&m.AddPictureButton(canvas, "P" + std::to_string(i), 400.0f * i));
    // The entries here are the questions themselves, with no holder in between, so a list is a run
    // of questions and not a choice of holders.
    ContentListFiller filler([&](const std::string& label) -> const Record* {
        auto& q = m.Make<ScriptableMCOneQuestionThreeImages>(label);
        q.question = label;
        q.answer = "A";
        q.choices = {m.Asset("A"), m.Asset("B")};
        return &q;
    });
    WalkFields(gm, filler);
    return &question;
}

// The builder returns the question label, the one thing the tests read from the scene; a plain
// function pointer is enough, as the world and the canvas are passed in.
struct Member {
    const char* manager;
    const char* scene;
    Ref<Text> (*build)(McWorld&, Node&);
};

// The question type is the one a manager's lists accept, which need not agree with the manager's
// name: both managers with four choices take the type for three.
const Member kMembers[] = {
    {"QuestionnaireThreeChoicesGM", "MCQuestionnaireThreeChoices",
     BuildMember<QuestionnaireThreeChoicesGM, ScriptableMCQuestionnaireThreeChoices>},
    {"QuestionnaireTwoChoicesGM", "MCQuestionnaireTwoChoices",
     BuildMember<QuestionnaireTwoChoicesGM, ScriptableMCQuestionnaireTwoChoices>},
    {"QuestionnaireFourChoicesGM", "MCQuestionnaireFourChoices",
     BuildMember<QuestionnaireFourChoicesGM, ScriptableMCQuestionnaireThreeChoices>},
    {"MC1Image3ChoicesGM", "MCOneImageThreeChoices",
     BuildMember<MC1Image3ChoicesGM, ScriptableMCOneImageThreeChoices>},
    {"MC1Image4ChoicesGM", "MCOneImageFourChoices",
     BuildMember<MC1Image4ChoicesGM, ScriptableMCOneImageThreeChoices>},
    {"MC1Image3ImageChoicesGM", "MCOneImageThreeImageChoices",
     BuildMember<MC1Image3ImageChoicesGM, ScriptableMCOneImageThreeChoices>},
    {"MCOneImageTwoChoicesGM", "MCOneImageTwoChoices",
     BuildMember<MCOneImageTwoChoicesGM, ScriptableMCOneImageTwoChoices>},
    {"MC1Table3ChoicesGM", "MC1-Table-3-Choices", BuildTable},
    {"MCQ3ImageChoicesGM", "MCQuestionnaireThreeImageChoices", BuildPictureChoice},
};

// An unknown name throws, so a misspelt row fails the test instead of being dropped.
const Member& MemberNamed(const std::string& name) {
    for (const Member& m : kMembers)
        if (name == m.manager) return m;
    throw std::runtime_error("no member " + name);
}

TEST(MultipleChoiceContentLists, CategoryFlowIndexAndCounterChooseTheList) {
    struct Row {
        const char* manager;
        const char* category;
        int flowIndex;
        int counter;
        const char* shown;  // "" when nothing is chosen
    };
    // A flow index without its own list falls back to another: english 7 plays english_44 for the
    // three-choices questionnaire. The number alone does not tell the list: for MC1Image3ChoicesGM
    // 23 plays math_2, while 2 plays math_14. In two rows counter 2 still gives position 0:
    // MC1Image3ChoicesGM at 44 and MCQ3ImageChoicesGM at 13.
    const Row rows[] = {
        {"QuestionnaireThreeChoicesGM", "science", 63, 0, "science_63#0"},
        {"QuestionnaireThreeChoicesGM", "science", 54, 1, "science_5#1"},
        {"QuestionnaireThreeChoicesGM", "science", 5, 0, "science_3#0"},
        {"QuestionnaireThreeChoicesGM", "science", 3, 2, "science_3#2"},
        {"QuestionnaireThreeChoicesGM", "english", 64, 0, "english_64#0"},
        {"QuestionnaireThreeChoicesGM", "english", 54, 1, "english_54#1"},
        {"QuestionnaireThreeChoicesGM", "english", 44, 1, "english_44#1"},
        {"QuestionnaireThreeChoicesGM", "english", 7, 0, "english_44#0"},
        {"QuestionnaireThreeChoicesGM", "math", 44, 0, ""},
        {"QuestionnaireTwoChoicesGM", "science", 63, 1, "science_63#1"},
        {"QuestionnaireTwoChoicesGM", "science", 3, 0, "science_3#0"},
        {"QuestionnaireTwoChoicesGM", "science", 99, 2, "science_3#2"},
        {"QuestionnaireTwoChoicesGM", "english", 54, 1, "english_54#1"},
        {"QuestionnaireTwoChoicesGM", "english", 44, 0, "english_54#0"},
        {"QuestionnaireTwoChoicesGM", "math", 2, 0, ""},
        {"QuestionnaireFourChoicesGM", "english", 54, 0, "english_54#0"},
        {"QuestionnaireFourChoicesGM", "english", 44, 1, "english_54#1"},
        {"QuestionnaireFourChoicesGM", "science", 54, 0, ""},
        {"QuestionnaireFourChoicesGM", "math", 44, 0, ""},
        {"MC1Image3ChoicesGM", "math", 44, 2, "math_44#0"},
        {"MC1Image3ChoicesGM", "math", 23, 1, "math_2#1"},
        {"MC1Image3ChoicesGM", "math", 2, 0, "math_14#0"},
        {"MC1Image3ChoicesGM", "math", 14, 1, "math_14#1"},
        {"MC1Image3ChoicesGM", "english", 1, 1, "eng_1#1"},
        {"MC1Image3ChoicesGM", "science", 3, 0, ""},
        {"MC1Image4ChoicesGM", "math", 44, 1, "math_44#1"},
        {"MC1Image4ChoicesGM", "math", 2, 0, "math_44#0"},
        {"MC1Image4ChoicesGM", "english", 44, 0, ""},
        {"MC1Image3ImageChoicesGM", "math", 2, 1, "math_2#1"},
        {"MC1Image3ImageChoicesGM", "math", 44, 0, "math_2#0"},
        {"MC1Image3ImageChoicesGM", "science", 2, 0, ""},
        {"MCOneImageTwoChoicesGM", "math", 44, 1, "math_44#1"},
        {"MCOneImageTwoChoicesGM", "math", 2, 1, "math_2#1"},
        {"MCOneImageTwoChoicesGM", "math", 5, 0, "math_2#0"},
        {"MCOneImageTwoChoicesGM", "english", 44, 0, ""},
        {"MC1Table3ChoicesGM", "math", 24, 1, "math_24#1"},
        {"MC1Table3ChoicesGM", "math", 3, 0, "math_24#0"},
        {"MC1Table3ChoicesGM", "science", 24, 0, ""},
        {"MCQ3ImageChoicesGM", "math", 13, 2, "math_13#0"},
        {"MCQ3ImageChoicesGM", "english", 13, 0, ""},
    };
    for (const Row& row : rows) {
        const Member& member = MemberNamed(row.manager);
        McWorld m(row.category, row.flowIndex);
        Ref<Text> question;
        m.Load(
            member.scene, [&](McWorld& mw, Node& canvas) { question = member.build(mw, canvas); },
            row.counter);
        ASSERT_TRUE(question);
        EXPECT_EQ(question->text, row.shown)
            << row.manager << " " << row.category << " " << row.flowIndex << " counter " << row.counter;
        // A known category without content for this manager leaves the label empty, but it is
        // neither an error nor a missing category.
        EXPECT_EQ(m.Errors(), 0) << row.manager << " " << row.category << " " << row.flowIndex;
        EXPECT_FALSE(m.w.log().Has("Missing category"));
    }
}

TEST(MultipleChoiceContentLists, AnUnknownCategoryChoosesNothingWithOneInfoLine) {
    for (const Member& member : kMembers) {
        // "Math" differs from "math" only by its capital, and that is enough to make the category
        // unknown to each manager.
        McWorld m("Math", 44);
        Ref<Text> question;
        m.Load(member.scene, [&](McWorld& mw, Node& canvas) { question = member.build(mw, canvas); });
        EXPECT_EQ(question->text, "") << member.manager;
        EXPECT_EQ(m.w.log().Count("Missing category"), 1) << member.manager;
        EXPECT_EQ(m.Errors(), 0) << member.manager;
    }
}

TEST(MultipleChoiceContentLists, ACounterBeyondTheListIsOneErrorAndNoRead) {
    for (const Member& member : kMembers) {
        if (std::string(member.manager) == "MCQ3ImageChoicesGM") continue;  // plays its whole list
        // The category has to be one the manager has lists for, or it would choose nothing and
        // never use the counter: names with "Questionnaire" get english, the others math. At 44
        // MC1Image3ChoicesGM shows position 0 even for counter 2, so the index here is 54.
        McWorld m(std::string(member.manager).find("Questionnaire") != std::string::npos ? "english" : "math",
                  54);
        Ref<Text> question;
        m.Load(
            member.scene, [&](McWorld& mw, Node& canvas) { question = member.build(mw, canvas); }, 3);
        EXPECT_EQ(question->text, "") << member.manager;
        // Position 3 is one past the last entry. The manager has to stop at one error that names
        // the scene and the position, with the label left empty.
        EXPECT_EQ(m.Errors(), 1) << member.manager;
        EXPECT_TRUE(m.LogContains(std::string(member.scene) + ": ")) << member.manager;
        EXPECT_TRUE(m.LogContains("has no content holder at 3")) << member.manager;
    }
}

}  // namespace
}  // namespace talvo::mc_test
