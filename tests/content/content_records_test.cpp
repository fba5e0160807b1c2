#include <gtest/gtest.h>

#include <set>

#include "content/content_records.h"
#include "platform/core/type_registry.h"

namespace talvo {
namespace {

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
    RegisterContentRecords(records);
    EXPECT_EQ(records.All().size(), 45u);
    std::set<std::string> names, paths;
    for (auto& type : records.All()) {
        SCOPED_TRACE(type->name);
        EXPECT_TRUE(names.insert(type->name).second);
        EXPECT_TRUE(paths.insert(type->menuPath).second);
        EXPECT_TRUE(type->menuPath.rfind("TalvoData/", 0) == 0 || type->menuPath.rfind("Graph/", 0) == 0);
        auto record = type->create();
        EXPECT_EQ(records.TypeOf(*record), type.get());
        ListSizes sizes;
        type->walk(*record, sizes);
        EXPECT_GT(sizes.count, 0);
        for (auto& [field, size] : sizes.lists) EXPECT_EQ(size, 0u) << field;
    }
}

TEST(ContentRecords, MenuPathsLeadToTheirTypes) {
    RecordRegistry records;
    RegisterContentRecords(records);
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
    struct Collect : FieldVisitor {
        std::vector<std::pair<std::string, FieldKind>>& out;
        explicit Collect(std::vector<std::pair<std::string, FieldKind>>& o) : out(o) {}
        void Visit(const char* name, FieldRef f) override { out.emplace_back(name, f.kind); }
    } collect(seen);
    WalkFields(graph, collect);
    std::vector<std::pair<std::string, FieldKind>> expected = {{"voiceOverClip", FieldKind::AudioClip},
                                                               {"answerType", FieldKind::Enum},
                                                               {"coordinates", FieldKind::List},
                                                               {"xCoorData", FieldKind::Struct},
                                                               {"yCoorData", FieldKind::Struct}};
    EXPECT_EQ(seen, expected);

    EmergencyPlanData plan;
    seen.clear();
    WalkFields(plan, collect);
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[2].first, "fullAddress");
    EXPECT_EQ(seen[6], (std::pair<std::string, FieldKind>{"familyMembers", FieldKind::List}));
}

}  // namespace
}  // namespace talvo
