/*
 * Registers the game's record and component types and checks what the registries say about them:
 * unique names and menu paths, empty lists at the start, record fields that point to registered
 * types, and authored field names. Most checks create an instance through its type and let a
 * FieldVisitor walk its fields, so a newly registered type is covered without naming it here. The
 * last two tests pin chosen menu paths and the fields of two records by hand.
 */
#include <gtest/gtest.h>

#include <set>

#include "activities/drag_drop/drag_drop.h"
#include "activities/emergency_plan/emergency_plan.h"
#include "activities/game_types.h"
#include "activities/graph/graph.h"
#include "activities/matching/matching.h"
#include "activities/multiple_choice/multiple_choice.h"
#include "activities/presentation/presentation.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/layer/platform_types.h"

namespace talvo {
namespace {

// Records the size of each list it meets, also inside nested structs, but does not look into the
// list elements. The count includes a struct itself as well as the fields within it.
class ListSizes : public FieldVisitor {
  public:
    void Visit(const char* name, FieldRef field) override {
        if (field.kind == FieldKind::List) lists.emplace_back(name, field.ops->size(field.ptr));
        if (field.kind == FieldKind::Struct) field.ops->walk(field.ptr, *this);
        ++count;
    }
    std::vector<std::pair<std::string, std::size_t>> lists;
    int count = 0;
};

TEST(ContentRecords, EveryTypeHasItsOwnNameAndMenuPathAndStartsWithEmptyLists) {
    RecordRegistry records;
    // Only the record registry is handed over; the component types are not needed for this test.
    RegisterGame({.records = &records});
    EXPECT_FALSE(records.All().empty());
    std::set<std::string> names, paths;
    for (auto& type : records.All()) {
        SCOPED_TRACE(type->name);
        // A set's insert reports false in second when the value is already there, so a repeated
        // name or menu path fails at the type that repeats it.
        EXPECT_TRUE(names.insert(type->name).second);
        EXPECT_TRUE(paths.insert(type->menuPath).second);
        EXPECT_TRUE(type->menuPath.rfind("TalvoData/", 0) == 0 || type->menuPath.rfind("Graph/", 0) == 0);
        auto record = type->create();
        // The registry must lead from a bare instance back to the very type object that created
        // it.
        EXPECT_EQ(records.TypeOf(*record), type.get());
        ListSizes sizes;
        type->walk(*record, sizes);
        // Without this, a type whose walk visits nothing would pass the list check below for want
        // of lists.
        EXPECT_GT(sizes.count, 0);
        for (auto& [field, size] : sizes.lists) EXPECT_EQ(size, 0u) << field;
    }
}

/// Collects the record type of every record field (and of every list of records), walking into
/// structs, so that a type a field names but nobody registered shows.
class RecordTargets : public FieldVisitor {
  public:
    void Visit(const char* name, FieldRef field) override {
        if (field.kind == FieldKind::Record) targets.emplace_back(name, field.ops->targetType);
        if (field.kind == FieldKind::Struct) field.ops->walk(field.ptr, *this);
        if (field.kind == FieldKind::List &&
            (field.ops->elementKind == FieldKind::Record || field.ops->elementKind == FieldKind::Struct)) {
            // A new record's lists are empty, so there is no element to walk. Growing the list to
            // one gives an element whose fields or target type can be visited by the same method.
            // This changes the object being walked, so use the visitor on throwaway instances
            // only.
            field.ops->resize(field.ptr, 1);
            Visit(name, field.ops->element(field.ptr, 0));
        }
    }
    std::vector<std::pair<std::string, const std::type_info*>> targets;
};

// Whatever a family adds, a record field of a registered record or component names a registered
// record type: a family that forgets to register one of its records fails here.
TEST(ContentRecords, EveryRecordTypeAFieldNamesIsRegistered) {
    RecordRegistry records;
    World world;
    RegisterPlatformTypes(world.types());
    // The components go into the same registry as the platform's own, so the second loop below
    // covers both.
    RegisterGame({.records = &records, .types = &world.types()});
    // The ASSERT leaves only this lambda, which must therefore return void: the rest of one
    // owner's fields is skipped, but the loops go on to the next owner.
    auto check = [&](const std::string& owner, const RecordTargets& found) {
        for (const auto& [field, type] : found.targets) {
            ASSERT_NE(type, nullptr) << owner << "." << field;
            if (*type == typeid(Record)) continue;  // takes a record of any type (a flow's named content)
            EXPECT_NE(records.Find(*type), nullptr) << owner << "." << field << " names " << type->name();
        }
    };
    for (const auto& type : records.All()) {
        auto record = type->create();
        RecordTargets found;
        type->walk(*record, found);
        check(type->name, found);
    }
    for (const ComponentType* type : world.types().All()) {
        auto component = type->create();
        RecordTargets found;
        type->walk(*component, found);
        check(type->name, found);
    }
}

TEST(ContentRecords, MenuPathsLeadToTheirTypes) {
    RecordRegistry records;
    RegisterGame({.records = &records});
    // The path cannot be derived from the type name: TalvoData/Tables/RowData leads to TableRow,
    // and Graph/ScriptableGraph to GraphScriptable. Each pair is therefore written out.
    const std::pair<const char*, const char*> cases[] = {
        {"TalvoData/Game Flow", "ScriptableFlow"},
        {"TalvoData/Holder/MC-1-Image-3-Choices", "ScriptableHolderMCOneImage3Choices"},
        {"TalvoData/Tables/RowData", "TableRow"},
        {"TalvoData/Holder/MatchingImageToWordsHolder", "MatchingImageToWordsHolder"},
        {"TalvoData/Moon Phases Holder", "ScriptableMoonPhases"},
        {"Graph/ScriptableGraph", "GraphScriptable"},
        {"Graph/ScriptableTabHolder", "ScriptableTabsHolder"},
        {"TalvoData/Tabular Form and Graphs Answer", "ScriptableTabsandGraphs"},
        {"TalvoData/FlashingCards Items", "ScriptableFlashingCardsItems"},
    };
    for (auto& [path, name] : cases) {
        const RecordType* type = records.FindByMenuPath(path);
        ASSERT_NE(type, nullptr) << path;
        EXPECT_EQ(type->name, name);
    }
}

TEST(ContentRecords, FieldsKeepTheirAuthoredNamesAndKinds) {
    GraphScriptable graph;
    std::vector<std::pair<std::string, FieldKind>> seen;
    // Unlike the visitors above, this one does not enter structs, so xCoorData appears as one
    // entry of kind Struct. It writes through a reference into seen.
    struct Collect : FieldVisitor {
        std::vector<std::pair<std::string, FieldKind>>& out;
        explicit Collect(std::vector<std::pair<std::string, FieldKind>>& o) : out(o) {}
        void Visit(const char* name, FieldRef f) override { out.emplace_back(name, f.kind); }
    } collect(seen);
    WalkFields(graph, collect);
    // The comparison covers order as well as names and kinds.
    std::vector<std::pair<std::string, FieldKind>> expected = {{"voiceOverClip", FieldKind::AudioClip},
                                                               {"answerType", FieldKind::Enum},
                                                               {"coordinates", FieldKind::List},
                                                               {"xCoorData", FieldKind::Struct},
                                                               {"yCoorData", FieldKind::Struct}};
    EXPECT_EQ(seen, expected);

    EmergencyPlanData plan;
    // The same visitor still points at this vector, so the graph's fields must go before the plan
    // is walked.
    seen.clear();
    WalkFields(plan, collect);
    // An ASSERT, because the next lines index up to 6.
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[2].first, "fullAddress");
    EXPECT_EQ(seen[6], (std::pair<std::string, FieldKind>{"familyMembers", FieldKind::List}));
}

}  // namespace
}  // namespace talvo
