#include "authoring/authoring_rules.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "activities/kit/answer_normaliser.h"
#include "activities/kit/comparison_words.h"
#include "authoring/json_field_reader.h"
#include "authoring/pack_data.h"
#include "authoring/problem_list.h"
#include "content/content_records.h"
#include "platform/core/type_registry.h"

namespace talvo {

namespace {

std::string Quote(const std::string& text) {
    return JsonFieldReader::Describe(nlohmann::json(text));
}

std::string EmptyList() {
    return "an empty list";
}

template <class T>
void NeedFirst(const std::vector<T>& list, const char* field, const std::string& file, ProblemList& problems,
               const char* what) {
    if (list.empty()) problems.Warning(file, std::string("/") + field, what, EmptyList());
}

template <class Q>
void CheckChoiceQuestion(const Q& q, const std::string& file, ProblemList& problems,
                         bool symbolWords = false) {
    if (q.scriptableMCChoice.empty()) {
        problems.Warning(file, "/scriptableMCChoice", "at least one choice", EmptyList());
        return;
    }
    std::string answer = AnswerNormaliser::Normalise(q.answer);
    for (const ScriptableMCChoice* choice : q.scriptableMCChoice)
        if (choice && !choice->item.empty() &&
            AnswerNormaliser::Normalise(symbolWords ? ComparisonWords::AnswerOf(choice->item[0])
                                                    : choice->item[0]) == answer)
            return;
    problems.Warning(file, "/answer", "the first item of one of the choices (lower-case, spaces ignored)",
                     Quote(q.answer));
}

template <class Q>
void CheckPictureQuestion(const Q& q, const std::string& file, ProblemList& problems,
                          bool symbolWords = false) {
    CheckChoiceQuestion(q, file, problems, symbolWords);
    NeedFirst(q.objects, "objects", file, problems, "the question's picture (the first is shown)");
}

}  // namespace

void CheckRecordRules(const Record& record, const std::string& file, const std::set<std::string>& sceneNames,
                      ProblemList& problems) {
    if (auto* flow = dynamic_cast<const ScriptableFlow*>(&record)) {
        NeedFirst(flow->nameOfScenesInFlow, "nameOfScenesInFlow", file, problems, "at least one scene name");
        for (std::size_t i = 0; i < flow->nameOfScenesInFlow.size(); ++i)
            if (!sceneNames.count(flow->nameOfScenesInFlow[i]))
                problems.Warning(file, "/nameOfScenesInFlow/" + std::to_string(i),
                                 "the name of a scene of the pack",
                                 Quote(flow->nameOfScenesInFlow[i]) + " (no such scene)");
        if (flow->gameFlowIndex <= 0)
            problems.Warning(file, "/gameFlowIndex", "a flow index above 0",
                             std::to_string(flow->gameFlowIndex));
        const std::string& c = flow->gameCategory;
        if (c != "math" && c != "science" && c != "english")
            problems.Warning(file, "/gameCategory", "\"math\", \"science\" or \"english\"", Quote(c));
    } else if (auto* image = dynamic_cast<const ScriptableImageAssets*>(&record)) {
        NeedFirst(image->objectName, "objectName", file, problems,
                  "at least one name (readers use the first)");
    } else if (auto* word = dynamic_cast<const ScriptableWordAssets*>(&record)) {
        NeedFirst(word->objectName, "objectName", file, problems,
                  "at least one name (readers use the first)");
    } else if (auto* choice = dynamic_cast<const ScriptableMCChoice*>(&record)) {
        NeedFirst(choice->item, "item", file, problems, "the choice's text (the first item)");
    } else if (auto* q3 = dynamic_cast<const ScriptableMCQuestionnaireThreeChoices*>(&record)) {
        CheckChoiceQuestion(*q3, file, problems);
    } else if (auto* q2 = dynamic_cast<const ScriptableMCQuestionnaireTwoChoices*>(&record)) {
        CheckChoiceQuestion(*q2, file, problems);
    } else if (auto* i3 = dynamic_cast<const ScriptableMCOneImageThreeChoices*>(&record)) {
        CheckPictureQuestion(*i3, file, problems);
    } else if (auto* i2 = dynamic_cast<const ScriptableMCOneImageTwoChoices*>(&record)) {
        CheckPictureQuestion(*i2, file, problems, /*symbolWords=*/true);
    } else if (auto* pics = dynamic_cast<const ScriptableMCOneQuestionThreeImages*>(&record)) {
        bool found = false;
        for (const ScriptableImageAssets* c : pics->choices)
            if (c && !c->objectName.empty() && c->objectName[0] == pics->answer) found = true;
        if (!found)
            problems.Warning(file, "/answer", "the first name of one of the choices (exactly)",
                             Quote(pics->answer));
    } else if (auto* moon = dynamic_cast<const ScriptableMoonPhases*>(&record)) {
        if (moon->PhasesOfTheMoon.size() != 8)
            problems.Warning(file, "/PhasesOfTheMoon", "exactly 8 phases",
                             std::to_string(moon->PhasesOfTheMoon.size()));
        if (moon->PhasesOfTheMoonInfo.size() != 8)
            problems.Warning(file, "/PhasesOfTheMoonInfo", "exactly 8 phases",
                             std::to_string(moon->PhasesOfTheMoonInfo.size()));
    } else if (auto* tab = dynamic_cast<const ScriptableTabsandGraphs*>(&record)) {
        if (tab->label.size() != tab->labelValue.size())
            problems.Warning(file, "/labelValue",
                             "as many values as labels (" + std::to_string(tab->label.size()) + ")",
                             std::to_string(tab->labelValue.size()));
        for (std::size_t i = 0; i < tab->label.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (tab->label[i] == tab->label[j])
                    problems.Warning(file, "/label/" + std::to_string(i), "labels that differ",
                                     Quote(tab->label[i]) + " again");
    } else if (auto* graph = dynamic_cast<const GraphScriptable*>(&record)) {
        NeedFirst(graph->coordinates, "coordinates", file, problems, "at least one answer point");
        if (graph->xCoorData.labels.empty())
            problems.Warning(file, "/xCoorData/labels", "at least one axis label", EmptyList());
        if (graph->yCoorData.labels.empty())
            problems.Warning(file, "/yCoorData/labels", "at least one axis label", EmptyList());
    } else if (auto* seq = dynamic_cast<const ScriptableSequencingEvents*>(&record)) {
        for (std::size_t i = 0; i < seq->choicesToOrganize.size(); ++i) {
            const auto& steps = seq->organizedSteps;
            if (std::find(steps.begin(), steps.end(), seq->choicesToOrganize[i]) == steps.end())
                problems.Warning(file, "/choicesToOrganize/" + std::to_string(i), "one of the organizedSteps",
                                 Quote(seq->choicesToOrganize[i]));
        }
    } else if (auto* cards = dynamic_cast<const ScriptableFlashingCardsItems*>(&record)) {
        NeedFirst(cards->questionVO, "questionVO", file, problems,
                  "the question's clip (the first is played)");
    } else if (auto* basket = dynamic_cast<const ScriptableDragToTheBasketChoices*>(&record)) {
        for (std::size_t i = 0; i < basket->answers.size(); ++i) {
            bool found = false;
            for (const ScriptableImageAssets* thing : basket->scriptableImageAssets)
                if (thing && !thing->objectName.empty() &&
                    AnswerNormaliser::Normalise(thing->objectName[0]) ==
                        AnswerNormaliser::Normalise(basket->answers[i]))
                    found = true;
            if (!found)
                problems.Warning(file, "/answers/" + std::to_string(i),
                                 "the first name of one of the things to drag", Quote(basket->answers[i]));
        }
    } else if (auto* row = dynamic_cast<const TableRow*>(&record)) {
        if (row->rowNumber < 0)
            problems.Warning(file, "/rowNumber", "a count from 0", std::to_string(row->rowNumber));
    }
}

namespace {

class FieldList : public FieldVisitor {
  public:
    void Visit(const char* name, FieldRef field) override { fields.emplace_back(name, field); }
    std::vector<std::pair<const char*, FieldRef>> fields;
};

/// The answer list of a question record shown on a board of buttons, if it is one.
bool AnswerList(const Record& r, std::size_t& size, const char*& field) {
    field = "scriptableMCChoice";
    if (auto* a = dynamic_cast<const ScriptableMCQuestionnaireThreeChoices*>(&r))
        return size = a->scriptableMCChoice.size(), true;
    if (auto* b = dynamic_cast<const ScriptableMCQuestionnaireTwoChoices*>(&r))
        return size = b->scriptableMCChoice.size(), true;
    if (auto* c = dynamic_cast<const ScriptableMCOneImageThreeChoices*>(&r))
        return size = c->scriptableMCChoice.size(), true;
    if (auto* d = dynamic_cast<const ScriptableMCOneImageTwoChoices*>(&r))
        return size = d->scriptableMCChoice.size(), true;
    if (auto* e = dynamic_cast<const ScriptableMCThreeImageChoices*>(&r))
        return size = e->scriptableMCChoice.size(), true;
    field = "choices";
    if (auto* f = dynamic_cast<const ScriptableMCOneQuestionThreeImages*>(&r))
        return size = f->choices.size(), true;
    field = "scriptableImageAssets";
    if (auto* g = dynamic_cast<const ScriptableFlashingCardsItems*>(&r))
        return size = g->scriptableImageAssets.size(), true;
    return false;
}

/// Records a list field holds (the list's own element refs are walked, not copied).
std::vector<const Record*> RecordsIn(FieldRef list) {
    std::vector<const Record*> out;
    if (list.kind != FieldKind::List || list.ops->elementKind != FieldKind::Record) return out;
    std::size_t n = list.ops->size(list.ptr);
    for (std::size_t i = 0; i < n; ++i) {
        FieldRef e = list.ops->element(list.ptr, i);
        if (auto* r = static_cast<const Record*>(e.ops->getPtr(e.ptr))) out.push_back(r);
    }
    return out;
}

/// The record type a list of records holds, even when the list is empty.
const std::type_info* ElementRecordType(FieldRef list) {
    std::size_t n = list.ops->size(list.ptr);
    if (n > 0) return list.ops->element(list.ptr, 0).ops->targetType;
    list.ops->resize(list.ptr, 1);
    const std::type_info* type = list.ops->element(list.ptr, 0).ops->targetType;
    list.ops->resize(list.ptr, 0);
    return type;
}

void CheckBoard(const Record& record, std::size_t board, int depth, const std::string& owner,
                const PackData& pack, std::set<const Record*>& seen, ProblemList& problems) {
    if (!seen.insert(&record).second) return;
    std::size_t size = 0;
    const char* field = nullptr;
    if (AnswerList(record, size, field)) {
        if (size < board)
            problems.Warning(pack.FileOf(&record), std::string("/") + field,
                             "at least " + std::to_string(board) + " entries, one per button of " + owner,
                             std::to_string(size));
        return;
    }
    if (depth == 0) return;
    const RecordType* type = pack.records.TypeOf(record);
    if (!type) return;
    FieldList fields;
    type->walk(const_cast<Record&>(record), fields);
    for (auto& [name, f] : fields.fields)
        for (const Record* inner : RecordsIn(f))
            CheckBoard(*inner, board, depth - 1, owner, pack, seen, problems);
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void CheckComponentRules(Component& component, const ComponentType& type, const std::string& file,
                         const std::string& where, const PackData& pack, ProblemList& problems) {
    FieldList fields;
    type.walk(component, fields);
    std::size_t board = 0;
    std::string boardName;
    for (auto& [name, f] : fields.fields) {
        if (f.kind != FieldKind::List) continue;
        if (f.ops->elementKind == FieldKind::ComponentRef && EndsWith(name, "Handlers") && board == 0) {
            board = f.ops->size(f.ptr);
            boardName = name;
        }
        if (f.ops->elementKind == FieldKind::Record && f.ops->size(f.ptr) == 0 &&
            *ElementRecordType(f) == typeid(ScriptableCongratulations))
            problems.Warning(file, where + "/" + name, "at least one ScriptableCongratulations record",
                             "an empty list");
    }
    if (board == 0) return;
    std::string owner = type.name + " (" + file + " " + where + "/" + boardName + ")";
    std::set<const Record*> seen;
    for (auto& [name, f] : fields.fields)
        for (const Record* r : RecordsIn(f)) CheckBoard(*r, board, 1, owner, pack, seen, problems);
}

}  // namespace talvo
