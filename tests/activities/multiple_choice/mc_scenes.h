/*
 * Assembles complete multiple-choice scenes and their content for the different managers behind
 * one set of helpers. MakeQuestion and MakeHolder create the records, and BuildFamily creates
 * labels, picture and buttons, adds the manager and connects them through the Wire and ButtonsOf
 * overloads. The Family it fills is what tests use afterwards to find buttons and read labels. The
 * table activity needs two more pieces: MakeTableHolder for its data and AddTableParts for its
 * nodes, the latter called once the manager exists.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "activities/multiple_choice/mc_1_image_3_choices_gm.h"
#include "activities/multiple_choice/mc_1_image_3_image_choices_gm.h"
#include "activities/multiple_choice/mc_1_image_4_choices_gm.h"
#include "activities/multiple_choice/mc_1_table_3_choices_gm.h"
#include "activities/multiple_choice/mc_one_image_two_choices_gm.h"
#include "activities/multiple_choice/mcq_3_image_choices_gm.h"
#include "activities/multiple_choice/questionnaire_four_choices_gm.h"
#include "activities/multiple_choice/questionnaire_three_choices_gm.h"
#include "activities/multiple_choice/questionnaire_two_choices_gm.h"
#include "activities/multiple_choice/table_footer_handler.h"
#include "activities/multiple_choice/table_header_handler.h"
#include "activities/multiple_choice/table_row_handler.h"
#include "mc_fixture.h"

namespace talvo::mc_test {

/// What a built multiple-choice scene offers to the checks.
struct Family {
    // Kept in creation order, which is also left to right on the canvas.
    std::vector<Ref<MultipleChoiceButtonHandler>> buttons;
    Ref<Text> question;
    Ref<Text> instruction;
    Ref<Image> picture;

    /// The shown button whose answer is `answer` (null if none).
    MultipleChoiceButtonHandler* ButtonFor(const std::string& answer) const {
        // Hidden buttons are skipped, so an answer left on a button that is not in use can't be
        // matched. With duplicate answers the leftmost shown button wins.
        for (auto& b : buttons)
            if (b && b->node().activeInHierarchy() && b->buttonAnswer == answer) return b.get();
        return nullptr;
    }
    // Finds a button for a wrong press: the first shown one with a different answer, which may be
    // an empty one. Null if every shown button carries the given answer.
    MultipleChoiceButtonHandler* ButtonNot(const std::string& answer) const {
        for (auto& b : buttons)
            if (b && b->node().activeInHierarchy() && b->buttonAnswer != answer) return b.get();
        return nullptr;
    }
};

// How each manager names its labels.
inline void Wire(QuestionnaireThreeChoicesGM& gm, Family& f) {
    gm.question = f.question;
    gm.instruction = f.instruction;
}
inline void Wire(QuestionnaireTwoChoicesGM& gm, Family& f) {
    gm.question = f.question;
    gm.instruction = f.instruction;
}
inline void Wire(QuestionnaireFourChoicesGM& gm, Family& f) {
    gm.question = f.question;
    gm.instruction = f.instruction;
}
// The one-picture managers have a picture and no instruction label, so the instruction made by
// BuildFamily stays unconnected.
inline void Wire(MC1Image3ChoicesGM& gm, Family& f) {
    gm.mcQuestion = f.question;
    gm.mcImage = f.picture;
}
inline void Wire(MC1Image4ChoicesGM& gm, Family& f) {
    gm.mcQuestion = f.question;
    gm.mcImage = f.picture;
}
inline void Wire(MC1Image3ImageChoicesGM& gm, Family& f) {
    gm.mcQuestion = f.question;
    gm.mcImage = f.picture;
}
inline void Wire(MCOneImageTwoChoicesGM& gm, Family& f) {
    gm.question = f.question;
    gm.questionImage = f.picture;
}
// Only the question label is connected; the table takes the place of the picture.
inline void Wire(MC1Table3ChoicesGM& gm, Family& f) {
    gm.questionTMP = f.question;
}

// Returns a reference so that BuildFamily can assign the whole list. This template serves managers
// whose list is called choiceButtonHandlers.
template <class GM>
std::vector<Ref<MultipleChoiceButtonHandler>>& ButtonsOf(GM& gm) {
    return gm.choiceButtonHandlers;
}
// The table manager names its list differently. A plain function is preferred over the template
// for an equal match, so this one is chosen for it.
inline std::vector<Ref<MultipleChoiceButtonHandler>>& ButtonsOf(MC1Table3ChoicesGM& gm) {
    return gm.choiceHandlers;
}

/// Builds a member's scene: labels, picture, `buttonCount` answer buttons and the manager,
/// whose content lists `fill` sets. Returns the manager (the Family is filled in).
template <class GM>
GM& BuildFamily(McWorld& m, Node& canvas, Family& f, int buttonCount, const std::function<void(GM&)>& fill) {
    f.question = &m.AddLabel(canvas, "Question", 300);
    f.instruction = &m.AddLabel(canvas, "Instruction", 420);
    f.picture = &m.AddPicture(canvas, "QuestionPicture");
    // Only the picture-choice manager gets buttons with an image on their child.
    bool pictures = std::is_same_v<GM, MC1Image3ImageChoicesGM>;
    Node& answers = m.w->CreateNode("Answers", &canvas);
    f.buttons.clear();
    // Buttons are 300 wide and start 450 apart: four of them sit at -700, -250, 200 and 650. The
    // gap of 150 keeps a tap on one from touching its neighbour.
    for (int i = 0; i < buttonCount; ++i)
        f.buttons.push_back(
            &m.AddChoiceButton(answers, "Answer" + std::to_string(i + 1), -700.0f + 450.0f * i, pictures));
    Node& activity = m.w->CreateNode("Activity", &canvas);
    GM& gm = activity.AddComponent<GM>();
    ButtonsOf(gm) = f.buttons;
    gm.questionManager = m.replay;
    Wire(gm, f);
    // Runs last, so the callback gets a manager that already has its labels and buttons. An empty
    // function is allowed and leaves the content lists as they are.
    if (fill) fill(gm);
    return gm;
}

/// A question record of any of the family's types.
template <class Q>
const Q* MakeQuestion(McWorld& m, const std::string& text, const std::string& answer,
                      std::vector<const ScriptableMCChoice*> choices,
                      const AudioClip* questionClip = nullptr) {
    auto& q = m.Make<Q>("question/" + text);
    q.question = text;
    q.answer = answer;
    // Without a clip the list stays empty, which is how tests describe a question that has no
    // voice.
    if (questionClip) q.questionVO.push_back(questionClip);
    q.scriptableMCChoice = std::move(choices);
    // Not every question type has these two fields, so each is set only where it exists and one
    // function can serve all the types.
    if constexpr (requires { q.instructions; }) q.instructions = "Instructions of " + text;
    if constexpr (requires { q.objects; }) q.objects.push_back(m.Asset("picture of " + text));
    return &q;
}

// The holder of each question type, with its question list.
template <class H>
struct HolderOf;
// The general template is only declared, so a question type without its own specialisation fails
// to compile. A new type needs its holder and list named here.
template <>
struct HolderOf<ScriptableMCQuestionnaireThreeChoices> {
    using Type = ScriptableHolderMCQuestionnaireThreeChoices;
    static auto& Questions(Type& h) { return h.mCQuestionnaire_3_ChoicesHolder; }
};
template <>
struct HolderOf<ScriptableMCQuestionnaireTwoChoices> {
    using Type = ScriptableHolderMCQuestionnaireTwoChoices;
    static auto& Questions(Type& h) { return h.mCQuestionnaire_2_ChoicesHolder; }
};
// Also serves the four-button and picture-choice scenes, which use the same question type.
template <>
struct HolderOf<ScriptableMCOneImageThreeChoices> {
    using Type = ScriptableHolderMCOneImage3Choices;
    static auto& Questions(Type& h) { return h.mC_1_Image_3_ChoicesHolder; }
};
template <>
struct HolderOf<ScriptableMCOneImageTwoChoices> {
    using Type = ScriptableHolderMCOneImage2Choices;
    static auto& Questions(Type& h) { return h.mC_1_Image_2_ChoicesHolder; }
};

// A braced list of questions gives the compiler nothing to deduce Q from, so callers using one
// have to name the type.
template <class Q>
const typename HolderOf<Q>::Type* MakeHolder(McWorld& m, const std::string& id,
                                             std::vector<const Q*> questions,
                                             const AudioClip* instruction = nullptr) {
    auto& h = m.Make<typename HolderOf<Q>::Type>(id);
    HolderOf<Q>::Questions(h) = std::move(questions);
    h.instruction = instruction;
    return &h;
}

/// The table activity's holder: a table and its questions.
inline const ScriptableHolderOneTable3Choices* MakeTableHolder(
    McWorld& m, const std::string& id, std::vector<const ScriptableMCOneImageThreeChoices*> questions,
    std::vector<std::pair<std::string, int>> rows = {}) {
    auto& table = m.Make<ScriptableTable>("table/" + id);
    // These texts are fixed for every table, and tests compare the header and footer with them.
    table.firstColumnName = "Fruit";
    table.secondColumnName = "How many";
    table.legend = "2 fruits";
    table.tableImage = m.Picture("legend");
    // Rows keep the order given. With no rows the holder still has a table, only an empty one,
    // which differs from having no table at all.
    for (auto& [name, number] : rows) {
        auto& row = m.Make<TableRow>("row/" + name);
        row.rowName = name;
        row.rowNumber = number;
        row.rowSprite = m.Picture(name);
        table.tableRows.push_back(&row);
    }
    auto& h = m.Make<ScriptableHolderOneTable3Choices>(id);
    h.table = &table;
    h.mC_1_Image_3_ChoicesHolder = std::move(questions);
    return &h;
}

/// The table scene's own parts: header, a row template (inactive prototype), rows container, footer.
struct TableParts {
    Ref<TableHeaderHandler> header;
    Ref<TableFooterHandler> footer;
    Ref<Node> rows;
};
inline TableParts AddTableParts(McWorld& m, Node& canvas, MC1Table3ChoicesGM& gm) {
    TableParts parts;
    Node& table = m.w->CreateNode("Table", &canvas);
    Node& header = m.w->CreateNode("Header", &table);
    auto& h = header.AddComponent<TableHeaderHandler>();
    h.text1stColumn = &m.w->CreateNode("Col1", &header).AddComponent<Text>();
    h.text2ndColumn = &m.w->CreateNode("Col2", &header).AddComponent<Text>();
    // Created straight after the header, before any data row exists, so the manager has to insert
    // the rows between the two.
    Node& footer = m.w->CreateNode("Footer", &table);
    auto& f = footer.AddComponent<TableFooterHandler>();
    f.legendImage = &m.w->CreateNode("LegendImage", &footer).AddComponent<Image>();
    f.text2ndColumn = &m.w->CreateNode("LegendText", &footer).AddComponent<Text>();
    // The row prototype, kept inactive; its value picture prototype sits inside it.
    Node& proto = m.w->CreateNode("RowPrototype", &canvas);
    auto& row = proto.AddComponent<TableRowHandler>();
    // Tests look up "Name" and "Values" by path in the copied rows, so these node names must not
    // change.
    row.rowNameTMP = &m.w->CreateNode("Name", &proto).AddComponent<Text>();
    Node& values = m.w->CreateNode("Values", &proto);
    row.rowValueTransform = &values;
    // Placed beside "Values", not in it. That node therefore starts empty, and its child count
    // equals the row's number: 3 for a row of 3.
    Node& picture = m.w->CreateNode("ValuePicture", &proto);
    picture.AddComponent<Image>().raycastTarget = false;
    picture.SetActive(false);
    row.rowGO = &picture;
    // Switched off after its children are set up, so the prototype itself is never shown as a row.
    proto.SetActive(false);
    gm.tableHeaderHandler = &h;
    gm.tableFooterHandler = &f;
    gm.contentContainer = &table;  // header, rows and footer share one parent
    gm.rowData = &proto;
    parts.header = &h;
    parts.footer = &f;
    // The rows field is the shared parent, so its children include the header and footer too.
    parts.rows = &table;
    return parts;
}

}  // namespace talvo::mc_test
