/*
 * Runs the rules that record and component types carry and turns their findings into entries of
 * the pack's problem list. Both entry points hand those rules a PackRuleReport, which adds the
 * file and the value's path to each finding. When a component's rules declare a board of buttons,
 * the records in its list fields are visited too. Their own rules then run into a silent
 * OfferReport, just to learn how many answers each one offers.
 */
#include "authoring/authoring_rules.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "activities/kit/answer_normaliser.h"
#include "activities/kit/comparison_words.h"
#include "authoring/json_field_reader.h"
#include "authoring/pack_data.h"
#include "authoring/problem_list.h"
#include "platform/core/type_registry.h"

namespace talvo {

namespace {

// Normalising is done to both sides, but the comparison-word step only to the shown text, so
// `answer` must already be in the form ComparisonWords::AnswerOf gives.
bool AnswersBy(const std::string& shown, const std::string& answer, RuleReport::AnswerRule rule) {
    switch (rule) {
        case RuleReport::AnswerRule::Exact:
            return shown == answer;
        case RuleReport::AnswerRule::Normalised:
            return AnswerNormaliser::Normalise(shown) == AnswerNormaliser::Normalise(answer);
        case RuleReport::AnswerRule::NormalisedComparisonWords:
            return AnswerNormaliser::Normalise(ComparisonWords::AnswerOf(shown)) ==
                   AnswerNormaliser::Normalise(answer);
    }
    return false;
}

/// The pack check's side of a type's rules: warnings go to the problem list under the file
/// and the value's own path.
class PackRuleReport : public RuleReport {
  public:
    PackRuleReport(ProblemList& problems, std::string file, std::string where,
                   const std::set<std::string>* sceneNames)
        : problems_(problems), file_(std::move(file)), where_(std::move(where)), sceneNames_(sceneNames) {}

    void Warning(const std::string& path, const std::string& expected, const std::string& found) override {
        problems_.Warning(file_, where_ + path, expected, found);
    }
    void Error(const std::string& path, const std::string& expected, const std::string& found) override {
        problems_.Error(file_, where_ + path, expected, found);
    }
    // Goes through a JSON value so that a quoted text looks the same here as in the problems told
    // by the JSON readers.
    std::string Quote(const std::string& text) const override {
        return JsonFieldReader::Describe(nlohmann::json(text));
    }
    // Component rules come without a scene list (null), and then every name counts as found.
    bool HasScene(const std::string& name) const override { return !sceneNames_ || sceneNames_->count(name); }
    bool Answers(const std::string& shown, const std::string& answer, AnswerRule rule) const override {
        return AnswersBy(shown, answer, rule);
    }
    // The first board with any buttons stands: after calls with 0, 4 and 6 buttons, `board` is 4
    // and `boardField` names the second call's field.
    void Board(const std::string& field, std::size_t buttons) override {
        if (buttons == 0 || board > 0) return;
        board = buttons;
        boardField = field;
    }

    std::size_t board = 0;
    std::string boardField;

  private:
    ProblemList& problems_;
    std::string file_;
    std::string where_;
    const std::set<std::string>* sceneNames_;
};

/// Runs a record's rules only to hear whether it is a question that offers answers.
class OfferReport : public RuleReport {
  public:
    void Warning(const std::string&, const std::string&, const std::string&) override {}
    void Error(const std::string&, const std::string&, const std::string&) override {}
    std::string Quote(const std::string& text) const override { return text; }
    bool HasScene(const std::string&) const override { return true; }
    bool Answers(const std::string& shown, const std::string& answer, AnswerRule rule) const override {
        return AnswersBy(shown, answer, rule);
    }
    // A later call replaces an earlier one, so CheckBoard compares the count of the last field
    // offered.
    void Offers(const std::string& field, std::size_t count) override {
        offers = true;
        offerField = field;
        offerCount = count;
    }

    bool offers = false;
    std::string offerField;
    std::size_t offerCount = 0;
};

// Keeps the refs of a walk so they can be looped over afterwards. They point into the walked
// object, which must outlive the list.
class FieldList : public FieldVisitor {
  public:
    void Visit(const char* name, FieldRef field) override { fields.emplace_back(name, field); }
    std::vector<std::pair<const char*, FieldRef>> fields;
};

/// Records a list field holds (the list's own element refs are walked, not copied).
std::vector<const Record*> RecordsIn(FieldRef list) {
    std::vector<const Record*> out;
    if (list.kind != FieldKind::List || list.ops->elementKind != FieldKind::Record) return out;
    std::size_t n = list.ops->size(list.ptr);
    for (std::size_t i = 0; i < n; ++i) {
        FieldRef e = list.ops->element(list.ptr, i);
        // An unset reference in the list gives null and is left out, so callers can use each
        // pointer as it is.
        if (auto* r = static_cast<const Record*>(e.ops->getPtr(e.ptr))) out.push_back(r);
    }
    return out;
}

// Looks for questions from `record` downwards, at most `depth` levels of list fields further, and
// warns about each that offers fewer answers than the board has buttons.
void CheckBoard(const Record& record, std::size_t board, int depth, const std::string& owner,
                const PackData& pack, std::set<const Record*>& seen, ProblemList& problems) {
    // Records may share or refer back to each other; the set visits each one once per component,
    // so a question in two lists is warned about once.
    if (!seen.insert(&record).second) return;
    const RecordType* type = pack.records.TypeOf(record);
    if (!type) return;
    if (type->rules) {
        OfferReport offer;
        type->rules(record, offer);
        if (offer.offers) {
            if (offer.offerCount < board)
                problems.Warning(pack.FileOf(&record), "/" + offer.offerField,
                                 "at least " + std::to_string(board) + " entries, one per button of " + owner,
                                 std::to_string(offer.offerCount));
            // A record that offers answers is the question itself, so the search ends here even
            // when its count is enough.
            return;
        }
    }
    if (depth == 0) return;
    FieldList fields;
    // The walk wants a mutable record; FieldList only notes the refs and changes nothing.
    type->walk(const_cast<Record&>(record), fields);
    for (auto& [name, f] : fields.fields)
        for (const Record* inner : RecordsIn(f))
            CheckBoard(*inner, board, depth - 1, owner, pack, seen, problems);
}

}  // namespace

void CheckRecordRules(const Record& record, const std::string& file, const std::set<std::string>& sceneNames,
                      const RecordRegistry& records, ProblemList& problems) {
    const RecordType* type = records.TypeOf(record);
    if (!type || !type->rules) return;
    PackRuleReport report(problems, file, "", &sceneNames);
    type->rules(record, report);
}

void CheckComponentRules(Component& component, const ComponentType& type, const std::string& file,
                         const std::string& where, const PackData& pack, ProblemList& problems) {
    if (!type.rules) return;
    PackRuleReport report(problems, file, where, nullptr);
    type.rules(component, report);
    if (report.board == 0) return;
    std::string owner = type.name + " (" + file + " " + where + "/" + report.boardField + ")";
    FieldList fields;
    type.walk(component, fields);
    std::set<const Record*> seen;
    // Depth 1 allows one holder in between: list to question and list to holder to question are
    // checked, but a question behind two holders is not reached.
    for (auto& [name, f] : fields.fields)
        for (const Record* r : RecordsIn(f)) CheckBoard(*r, report.board, 1, owner, pack, seen, problems);
}

}  // namespace talvo
