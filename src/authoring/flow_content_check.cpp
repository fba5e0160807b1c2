/*
 * Plays each flow record through on paper and warns where a scene's manager would find no content
 * to show. AddScene and AddTemplate gather the facts first: AddNode keeps each manager's tables,
 * the length and null entries of the lists they name, and the record types its fields accept.
 * Check then reads those notes without changing them, carrying a set of repeat counters from scene
 * to scene. At each step RowFor picks a table row and the counter picks a position in its list,
 * unless the flow names its own content, which UnreadNamed compares with what the managers accept.
 */
#include "authoring/flow_content_check.h"

#include <algorithm>

#include "authoring/pack_data.h"
#include "authoring/problem_list.h"
#include "content/flow.h"
#include "flow/game_manager.h"
#include "platform/core/node.h"

namespace talvo {

namespace {

// A missing column and an empty one both come back as an empty string, so callers cannot tell them
// apart.
std::string Column(const NamedTable::Row& row, const std::string& name) {
    for (const auto& [key, value] : row)
        if (key == name) return value;
    return "";
}

/// A table the content selection walks: its rows name a category, a flow index and a list.
bool IsSelectionTable(const NamedTable& table) {
    // The first row speaks for the whole table; the later rows are not tested here.
    return !table.rows.empty() && !Column(table.rows.front(), "category").empty() &&
           !Column(table.rows.front(), "list").empty();
}

/// The row the game picks: the category's row for the flow index, else its first any-flow row.
const NamedTable::Row* RowFor(const NamedTable& table, const std::string& category, int flowIndex) {
    // An exact index wins even when it stands after an "any" row, so the fallback is returned only
    // once all rows are seen. With rows "any" then "3", flow index 3 takes the second and 4 takes
    // the first. Null means the category has neither.
    const NamedTable::Row* fallback = nullptr;
    for (const NamedTable::Row& row : table.rows) {
        if (Column(row, "category") != category) continue;
        std::string index = Column(row, "flowIndex");
        if (index == std::to_string(flowIndex)) return &row;
        if (index == "any" && !fallback) fallback = &row;
    }
    return fallback;
}

/// Reads the length and null entries of the fields a manager's tables name.
class ListMeasurer : public FieldVisitor {
  public:
    // The three containers are held by reference and must outlive the walk; the results are
    // written straight into the caller's maps.
    ListMeasurer(const std::set<std::string>& names, std::map<std::string, std::size_t>& sizes,
                 std::map<std::string, std::vector<bool>>& nulls)
        : names_(names), sizes_(sizes), nulls_(nulls) {}

    void Visit(const char* name, FieldRef field) override {
        // A name that matches no field gets no entry here; AddNode later turns that into a length
        // of 0.
        if (!names_.count(name)) return;
        if (field.kind == FieldKind::Record) {
            sizes_[name] = 1;
            // A single reference is stored as a list of one, so Check can treat both kinds alike:
            // position 0 exists and may be null.
            nulls_[name] = {field.ops->getPtr(field.ptr) == nullptr};
        } else if (field.kind == FieldKind::List && field.ops->elementKind == FieldKind::Record) {
            std::size_t size = field.ops->size(field.ptr);
            sizes_[name] = size;
            // Flags are appended, so the map must start out empty for the flags to line up with
            // the positions. A list of three with a null in the middle gives false, true, false.
            std::vector<bool>& isNull = nulls_[name];
            for (std::size_t i = 0; i < size; ++i) {
                FieldRef element = field.ops->element(field.ptr, i);
                isNull.push_back(element.ops->getPtr(element.ptr) == nullptr);
            }
        }
    }

  private:
    const std::set<std::string>& names_;
    std::map<std::string, std::size_t>& sizes_;
    std::map<std::string, std::vector<bool>>& nulls_;
};

/// Notes the record fields of a component (a single record or a list of them) by name.
class RecordFieldFinder : public FieldVisitor {
  public:
    using Found = std::map<std::string, std::pair<bool (*)(const Record*), const std::type_info*>>;
    // Writes into the caller's map, which must outlive the walk.
    explicit RecordFieldFinder(Found& found) : found_(found) {}

    void Visit(const char* name, FieldRef field) override {
        if (field.kind == FieldKind::Record) {
            found_[name] = {field.ops->acceptsRecord, field.ops->targetType};
        } else if (field.kind == FieldKind::List && field.ops->elementKind == FieldKind::Record) {
            // An empty list still tells its element type: look at a probe element.
            std::size_t size = field.ops->size(field.ptr);
            // In a list of 3 the probe sits at index 3, which exists only after this resize. What
            // is kept is a function pointer and a type pointer, not the element, so the list can
            // be cut back to its old length straight after.
            field.ops->resize(field.ptr, size + 1);
            FieldRef element = field.ops->element(field.ptr, size);
            found_[name] = {element.ops->acceptsRecord, element.ops->targetType};
            field.ops->resize(field.ptr, size);
        }
    }

  private:
    Found& found_;
};

}  // namespace

// One row that picks by the counter is enough, whatever its category or flow index.
bool FlowContentCheck::PicksByCounter(const Scene& scene) {
    for (const Manager& manager : scene.managers)
        for (const NamedTable& table : manager.tables)
            if (IsSelectionTable(table))
                for (const NamedTable::Row& row : table.rows)
                    if (Column(row, "holderAt") == "repeatCounter") return true;
    return false;
}

void FlowContentCheck::AddScene(const std::string& sceneName, const std::string& file, const Node& root,
                                const TypeRegistry& types) {
    // Adding a scene name a second time keeps the managers already noted, appends the new ones and
    // replaces the file.
    Scene& scene = scenes_[sceneName];
    scene.file = file;
    // The root is only a holder: its own components are not looked at and its name is not part of
    // the paths.
    for (const auto& child : root.Children()) AddNode(scene, *child, "", types);
}

// Goes through the whole branch without asking whether a node is active or a component enabled, so
// managers on hidden nodes are noted too.
void FlowContentCheck::AddNode(Scene& scene, const Node& node, const std::string& path,
                               const TypeRegistry& types) {
    std::string here = path + "/" + node.name();
    for (const auto& component : node.Components()) {
        const ComponentType* type = types.TypeOf(*component);
        // Without a registered type there is no way to walk the component's fields or read its
        // tables.
        if (!type) continue;
        RecordFieldFinder::Found recordFields;
        RecordFieldFinder finder(recordFields);
        type->walk(*component, finder);
        // A component with neither tables nor record fields can neither pick content nor take it
        // from a flow.
        if (!type->tables && recordFields.empty()) continue;
        Manager manager{type->name,
                        here + "/" + type->name,
                        type->tables ? type->tables() : std::vector<NamedTable>{},
                        {},
                        {},
                        {}};
        // Gathers the list names from all selection tables, for all categories, since one manager
        // serves different flows.
        std::set<std::string> names;
        for (const NamedTable& table : manager.tables)
            if (IsSelectionTable(table))
                for (const NamedTable::Row& row : table.rows) {
                    names.insert(Column(row, "list"));
                    if (Column(row, "holderAt") == "wholeList")
                        manager.wholeLists.insert(Column(row, "list"));
                }
        // Where selection tables name lists, only those fields may be replaced by a flow's named
        // content; other record fields are left out. Without such tables each record field counts.
        for (const auto& [name, field] : recordFields)
            if (names.empty() || names.count(name)) manager.contentFields[name] = {field.first, field.second};
        std::map<std::string, std::size_t> sizes;
        std::map<std::string, std::vector<bool>> nulls;
        ListMeasurer measurer(names, sizes, nulls);
        // The second walk has to come after the tables are read, because only then is it known
        // which fields to measure.
        type->walk(*component, measurer);
        // Indexing the maps gives 0 and no flags to a name that no field matched. Each listed name
        // so has an entry, which the lookup with at() in Check depends on.
        for (const std::string& name : names) manager.fields[name] = {sizes[name], nulls[name]};
        scene.managers.push_back(std::move(manager));
    }
    for (const auto& child : node.Children()) AddNode(scene, *child, here, types);
}

void FlowContentCheck::AddTemplate(const Node& root) {
    // If several controllers are met, the last one visited sets the list. A template without one
    // leaves the earlier result in place.
    for (const auto& component : root.Components())
        if (const auto* controller = dynamic_cast<const GameManager*>(component.get())) {
            counted_ = controller->scenesInDisctionary;
            // A flag of its own tells a controller with an empty list from no controller at all;
            // Check falls back to the built-in names only in the second case.
            controllerFound_ = true;
        }
    for (const auto& child : root.Children()) AddTemplate(*child);
}

void FlowContentCheck::Check(const PackData& pack, ProblemList& problems) const {
    std::set<std::string> warned;  // scene file + field: each gap is told once
    auto warn = [&](const std::string& file, const std::string& where, const std::string& expected,
                    const std::string& found) {
        // The key leaves out the message, so when two flows miss the same field of a scene, only
        // the first one met is described.
        if (warned.insert(file + "\n" + where).second) problems.Warning(file, where, expected, found);
    };
    // The pack owns records of many types; the cast picks out the flows.
    for (const auto& owned : pack.owned) {
        const auto* flow = dynamic_cast<const ScriptableFlow*>(owned.get());
        if (!flow) continue;
        const std::string& category = flow->gameCategory;
        // A flow of no known category plays no content at all; its own rules say so.
        if (category != "math" && category != "science" && category != "english") continue;
        std::string flowName = "flow " + pack.FileOf(flow) + " (" + category + " flow index " +
                               std::to_string(flow->gameFlowIndex) + ")";
        // As the controller's flow set-up leaves them: every listed name at 0.
        std::map<std::string, int> counters = GameManager::InitialCounters();
        for (const std::string& name : controllerFound_ ? counted_ : GameManager::ActivitySceneNames())
            counters[name] = 0;
        // Scenes are taken in playing order because each one changes the counters that the later
        // ones read.
        for (std::size_t at = 0; at < flow->nameOfScenesInFlow.size(); ++at) {
            const std::string& sceneName = flow->nameOfScenesInFlow[at];
            auto counter = counters.find(sceneName);
            auto played = scenes_.find(sceneName);
            if (counter == counters.end() && played != scenes_.end() && PicksByCounter(played->second))
                warn(pack.FileOf(flow), "/nameOfScenesInFlow",
                     "a repeat counter the flow controller keeps for " + sceneName +
                         " (a name in GameManager's scenesInDisctionary), as its manager picks its content "
                         "by it",
                     "none");
            // A scene without a counter is checked as a first appearance.
            int repeat = counter == counters.end() ? 0 : counter->second;
            auto scene = scenes_.find(sceneName);
            std::set<std::string> raised;
            // The content list may be shorter than the list of scenes; a position past its end
            // counts as nothing named.
            const Record* named =
                at < flow->contentOfScenesInFlow.size() ? flow->contentOfScenesInFlow[at] : nullptr;
            if (named && scene != scenes_.end()) {
                std::string expected = UnreadNamed(pack, scene->second, *named);
                if (!expected.empty()) {
                    const RecordType* type = pack.records.TypeOf(*named);
                    // Reported directly and not through `warn`: the path holds the position, so
                    // each wrong entry of a flow is told separately.
                    problems.Warning(pack.FileOf(flow), "/contentOfScenesInFlow/" + std::to_string(at),
                                     expected + " for scene " + sceneName,
                                     "\"" + named->id + "\" (" + (type ? type->name : "?") + ")");
                }
            }
            if (scene != scenes_.end()) {
                for (const Manager& manager : scene->second.managers) {
                    for (const NamedTable& table : manager.tables) {
                        // Handled before the test for named content, because leaving the scene
                        // raises the counters whatever was played. `raised` is a set, so a counter
                        // listed by two managers still goes up once.
                        if (table.name == "endRaises") {
                            for (const NamedTable::Row& row : table.rows)
                                if (Column(row, "scene") == sceneName) raised.insert(Column(row, "raises"));
                            continue;
                        }
                        // What the flow names plays instead of the table's choice.
                        if (!IsSelectionTable(table) || named) continue;
                        // The row depends on the flow's category and index alone; the repeat
                        // counter matters only for the position inside the list.
                        const NamedTable::Row* row = RowFor(table, category, flow->gameFlowIndex);
                        if (!row) {
                            warn(scene->second.file, manager.where,
                                 "a content list of " + manager.typeName + " for " + category +
                                     " flow index " + std::to_string(flow->gameFlowIndex) + " (" + flowName +
                                     ")",
                                 "none");
                            continue;
                        }
                        std::string holderAt = Column(*row, "holderAt");
                        if (holderAt == "wholeList") continue;  // every item plays; nulls are dropped
                        std::string list = Column(*row, "list");
                        const FieldContent& content = manager.fields.at(list);
                        // On a third appearance `repeat` is 2, so a list picked by the counter
                        // needs at least 3 entries; a list of 2 is told as lacking position 2 for
                        // appearance 3. Other rows read position 0 each time.
                        int position = holderAt == "repeatCounter" ? repeat : 0;
                        std::string appearance = " for appearance " + std::to_string(repeat + 1) + " of " +
                                                 sceneName + " in " + flowName;
                        // The length is tested first, so the null flag is looked up only at a
                        // position that exists.
                        if (static_cast<std::size_t>(position) >= content.size)
                            warn(scene->second.file, manager.where + "/" + list,
                                 "a holder at position " + std::to_string(position) + appearance,
                                 "a list of " + std::to_string(content.size));
                        else if (content.isNull[static_cast<std::size_t>(position)])
                            warn(scene->second.file, manager.where + "/" + list,
                                 "a holder at position " + std::to_string(position) + appearance, "null");
                    }
                }
            }
            // Leaving the scene: as the flow controller raises the counters.
            for (const std::string& other : raised) {
                // A counter not kept so far starts at 1, as if it had stood at 0 before being
                // raised.
                auto it = counters.find(other);
                if (it == counters.end())
                    counters[other] = 1;
                else
                    ++it->second;
            }
            // Looked up again because the loop above may just have created this entry. A scene
            // still without one is set to 0 and not raised, so its first three appearances see 0,
            // 0 and 1, where a kept counter gives 0, 1 and 2.
            counter = counters.find(sceneName);
            if (counter == counters.end())
                counters[sceneName] = 0;
            else
                ++counter->second;
        }
    }
}

std::string FlowContentCheck::UnreadNamed(const PackData& pack, const Scene& scene, const Record& named) {
    // Null when the named record is not a content list; fields that take whole lists then cannot
    // match it.
    const auto* list = dynamic_cast<const ScriptableContentList*>(&named);
    // A set, so the same kind wanted twice by one type of manager is named once, and the message
    // comes out in a fixed order.
    std::set<std::string> kinds;
    auto nameOf = [&](const std::type_info* type) {
        // A field without a type, or with one the pack has not registered, is described by the
        // plain word "Record".
        const RecordType* found = type ? pack.records.Find(*type) : nullptr;
        return found ? found->name : std::string("Record");
    };
    for (const Manager& manager : scene.managers) {
        for (const auto& [name, field] : manager.contentFields) {
            // Such a field takes the list as a whole, so each item must be non-null and of the
            // right type; one wrong item rejects the list. An empty list passes, as there is no
            // item to fail.
            if (manager.wholeLists.count(name)) {
                if (list &&
                    std::all_of(list->items.begin(), list->items.end(),
                                [&field = field](const Record* item) { return item && field.accepts(item); }))
                    return "";
                kinds.insert("a ScriptableContentList of " + nameOf(field.type) + " (" + manager.typeName +
                             ")");
                continue;
            }
            // One field that accepts the record settles it for the whole scene; the kinds gathered
            // so far are then dropped.
            if (field.accepts(&named)) return "";
            kinds.insert("a " + nameOf(field.type) + " (" + manager.typeName + ")");
        }
    }
    // Nothing was gathered, so no manager has a field that a flow's content could fill.
    if (kinds.empty()) return "no content at all (no activity of the scene reads one)";
    std::string expected;
    for (const std::string& kind : kinds) expected += (expected.empty() ? "" : " or ") + kind;
    return expected;
}

}  // namespace talvo
