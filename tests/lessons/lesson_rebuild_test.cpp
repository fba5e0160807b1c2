// Rebuilding a lesson replaces what it wrote before and nothing else; removing it puts the pack
// back as it was; a rebuild speaks only the texts that changed.

#include <gtest/gtest.h>

#include "lessons/lesson_pack_fixture.h"

namespace talvo {
namespace {

std::string Lesson(const std::string& question, bool secondActivity) {
    std::string text =
        "id = \"seeds\"\ncategory = \"math\"\ntitle = \"Zorbs\"\ncard = \"images/pictures/apple.png\"\n"
        "[[activity]]\nkind = \"questions\"\n[[activity.question]]\ntext = \"" +
        question + "\"\nchoices = [\"Zorb\", \"Quib\", \"Flem\"]\nanswer = \"Zorb\"\n";
    if (secondActivity)
        text +=
            "[[activity]]\nkind = \"steps-in-order\"\ninstructions = \"Order.\"\nsteps = [\"A\", \"B\"]\n";
    return text;
}

/// The files that differ between two snapshots (added, removed or changed).
std::vector<std::string> Changed(const std::map<std::string, std::string>& a,
                                 const std::map<std::string, std::string>& b) {
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        if (it == b.end() || it->second != bytes) changed.push_back(name);
    }
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) changed.push_back(name);
    return changed;
}

TEST(LessonRebuild, ReplacesOnlyWhatTheLessonWroteAndRemovalRestoresThePack) {
    DemoPackCopy pack;
    const auto original = pack.Snapshot();
    std::string output;
    std::string file = pack.WriteLesson("seeds.toml", Lesson("What grows zorbily?", true));
    ASSERT_EQ(pack.Lesson({"build", file, "--no-check"}, output), 0) << output;
    EXPECT_NE(output.find(" 5 new clips"), std::string::npos) << output;  // title, question, three choices
    const auto first = pack.Snapshot();

    // The same lesson again: nothing changes, nothing is spoken.
    ASSERT_EQ(pack.Lesson({"build", file, "--no-check"}, output), 0) << output;
    EXPECT_NE(output.find(" 0 new clips"), std::string::npos) << output;
    EXPECT_TRUE(Changed(first, pack.Snapshot()).empty());

    // One question changed and the second activity dropped: its record goes, the question's
    // record and the manifest change, the new text is spoken and the old clip goes.
    pack.WriteLesson("seeds.toml", Lesson("What grows zorbily tall?", false));
    ASSERT_EQ(pack.Lesson({"build", file, "--no-check"}, output), 0) << output;
    EXPECT_NE(output.find(" 1 new clips"), std::string::npos) << output;
    std::vector<std::string> changed = Changed(first, pack.Snapshot());
    std::vector<std::string> audio, records, other;
    for (const std::string& name : changed)
        (name.rfind("audio/lessons/", 0) == 0           ? audio
         : name.rfind("records/lessons/seeds/", 0) == 0 ? records
                                                        : other)
            .push_back(name);
    EXPECT_EQ(audio.size(), 2u);  // the old question's clip out, the new one in
    EXPECT_EQ(records, (std::vector<std::string>{
                           "records/lessons/seeds/a1/q1.json", "records/lessons/seeds/a2/",
                           "records/lessons/seeds/a2/steps.json", "records/lessons/seeds/flow.json"}));
    EXPECT_EQ(other, (std::vector<std::string>{"lessons/seeds.json"}));

    ASSERT_EQ(pack.Lesson({"remove", "seeds"}, output), 0) << output;
    EXPECT_EQ(Changed(original, pack.Snapshot()), std::vector<std::string>{});
    EXPECT_EQ(pack.Lesson({"remove", "seeds"}, output), 1);
}

}  // namespace
}  // namespace talvo
