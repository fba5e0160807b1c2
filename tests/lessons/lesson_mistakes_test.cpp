// A broken lesson is one message naming the file, line and column, and the pack is left as it was.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "lessons/lesson_pack_fixture.h"

namespace talvo {
namespace {

const char* kHeader =
    "category = \"science\"\n"
    "title = \"Seeds\"\n"
    "card = \"images/pictures/apple.png\"\n";

// Builds one broken lesson after another against a single pack copy. Each must exit with 1, print
// one line that starts with the file, position and expected words, and leave the pack's files as
// they were. Sharing the pack works because no case may change it.
TEST(LessonMistakes, EachIsOneMessageWithLineAndColumnAndWritesNothing) {
    struct Case {
        const char* name;
        const char* body;
        // Compared as a prefix, so a text may stop early: "4:12: " fixes the position and leaves
        // the TOML parser's own wording open.
        const char* message;  // after "FILE:"
    };
    const Case cases[] = {
        {"missing answer",
         "[[activity]]\nkind = \"questions\"\n[[activity.question]]\ntext = \"What grows?\"\n"
         "choices = [\"Seed\", \"Rock\", \"Cup\"]\n",
         "6:1: expected answer (text) in question, found none"},
        {"answer that is no choice",
         "[[activity]]\nkind = \"questions\"\n[[activity.question]]\ntext = \"What grows?\"\n"
         "choices = [\"Seed\", \"Rock\", \"Cup\"]\nanswer = \"Milk\"\n",
         "9:10: expected an answer that is one of the choices (\"Seed\", \"Rock\", \"Cup\"), found \"Milk\""},
        {"picture that does not exist",
         "[[activity]]\nkind = \"story\"\ntitle = \"T\"\ntext = \"Once.\"\npicture = "
         "\"images/no_such.png\"\n",
         "8:11: expected a picture of the pack for picture, found \"images/no_such.png\" (no such file)"},
        {"wrong kind name", "[[activity]]\nkind = \"quiz\"\n",
         "5:8: expected a kind of activity (questions, "},
        {"TOML syntax error", "[[activity]\nkind = \"story\"\n", "4:12: "},
        {"wrong number of choices",
         "[[activity]]\nkind = \"questions-two\"\n[[activity.question]]\ntext = \"Up?\"\n"
         "choices = [\"Yes\", \"No\", \"Maybe\"]\nanswer = \"Yes\"\n",
         "8:11: expected 2 choices, found 3"},
        {"a key the kind does not read",
         "[[activity]]\nkind = \"steps-in-order\"\ninstructions = \"Order.\"\nsteps = [\"A\", \"B\"]\nanswr "
         "= \"A\"\n",
         "8:1: unknown key answr in activity"},
        {"a topic outside the pack", "topic = \"../../etc/flow\"\n",
         "4:9: expected a plain record id for topic, found \"../../etc/flow\""},
        {"a topic of another category", "topic = \"flows/math_counting_stories\"\n",
         "4:9: expected a topic of category \"science\", found one of \"math\""},
        {"basket word that is no thing",
         "[[activity]]\nkind = \"word-basket\"\nquestion = \"Colours?\"\nwords = [\"Red\", \"Run\"]\n"
         "basket = [\"Blue\"]\n",
         "8:11: expected the name of one of the things for basket, found \"Blue\""},
        // A board with a row left without a pair, or a pair without a row, never ends.
        {"fewer pairs than the word board's rows",
         "[[activity]]\nkind = \"match-words\"\nquestion = \"Match.\"\n"
         "pair = [{ left = \"a\", right = \"b\" }, { left = \"c\", right = \"d\" }, { left = \"e\", "
         "right = \"f\" }]\n",
         "7:8: expected 4 pairs (one for each row of the board), found 3"},
        {"more pairs than the picture board's rows",
         "[[activity]]\nkind = \"match-pictures\"\nquestion = \"Match.\"\npair = [\n"
         "{ name = \"a\", left = \"images/pictures/apple.png\", right = \"images/pictures/apple.png\" },\n"
         "{ name = \"b\", left = \"images/pictures/apple.png\", right = \"images/pictures/apple.png\" },\n"
         "{ name = \"c\", left = \"images/pictures/apple.png\", right = \"images/pictures/apple.png\" },\n"
         "{ name = \"d\", left = \"images/pictures/apple.png\", right = \"images/pictures/apple.png\" }]\n",
         "7:8: expected 3 pairs (one for each row of the board), found 4"},
        {"a graph of no kind",
         "[[activity]]\nkind = \"graph\"\n[[activity.table]]\nquestion = \"Pets?\"\ngraph = \"bar\"\n",
         "8:9: expected \"draw\", \"slide\" or \"none\" for graph, found \"bar\""},
        // The journal scene of the pack has six rows, and it finishes after four ticks.
        {"more experiences than the journal's rows",
         "[[activity]]\nkind = \"journal\"\nexperience = [{ name = \"a\" }, { name = \"b\" }, { name = \"c\" "
         "}, "
         "{ name = \"d\" }, { name = \"e\" }, { name = \"f\" }, { name = \"g\" }]\n",
         "6:14: expected 4 to 6 experiences (the journal finishes after 4 ticks and has 6 rows), found 7"},
        {"fewer experiences than the ticks that finish the journal",
         "[[activity]]\nkind = \"journal\"\nexperience = [{ name = \"a\" }, { name = \"b\" }, { name = \"c\" "
         "}]\n",
         "6:14: expected 4 to 6 experiences"},
        {"a moon of fewer phases than its cycle",
         "[[activity]]\nkind = \"moon-patterns\"\nphase = [{ name = \"New\", picture = "
         "\"images/drag_drop/moon_new.png\" }]\n",
         "6:9: expected 8 phases (one for each place of the moon's cycle), found 1"},
        {"a shape of more parts than a tap can show",
         "[[activity]]\nkind = \"slicing-fractions\"\nshape = [{ outline = "
         "\"images/hands_on/circle-divider_obj.png\", filled = \"images/hands_on/circle_fill.png\", parts = "
         "13 "
         "}]\n",
         "6:116: expected 1 to 12 parts, found 13"},
        {"a way of emptying a shape has not",
         "[[activity]]\nkind = \"slicing-fractions\"\nshape = [{ outline = "
         "\"images/hands_on/circle-divider_obj.png\", filled = \"images/hands_on/circle_fill.png\", parts = "
         "2, "
         "empties = \"spiral\" }]\n",
         "6:129: expected \"round\", \"half-round\", \"downwards\" or \"sideways\" for empties, found "
         "\"spiral\""},
        {"a key for friction, which has nothing to set", "[[activity]]\nkind = \"friction\"\nslope = 3\n",
         "6:1: expected nothing but the kind (friction is a demonstration without content"},
    };
    DemoPackCopy pack;
    // Taken once, before the loop: a change made by one case would also fail the cases after it,
    // so the first failure is the one to read.
    const auto before = pack.Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is written again under the same name for each case and lies beside the pack,
        // not in it, so it doesn't show in the snapshot.
        std::string file = pack.WriteLesson("broken.toml", std::string(kHeader) + c.body);
        std::string output;
        EXPECT_EQ(pack.Lesson({"build", file}, output), 1);
        // rfind with position 0 tests for a prefix: it can match at the start and nowhere else.
        EXPECT_EQ(output.rfind(file + ":" + c.message, 0), 0u) << output;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        EXPECT_TRUE(pack.Snapshot() == before) << "the pack changed";
    }
}

// A selection screen whose cards are not laid out by a TopicPages (one written before pages):
// the lesson's card would lie over another, so the build says so and writes nothing.
TEST(LessonMistakes, AScreenThatDoesNotLayOutItsCardsTakesNoCard) {
    DemoPackCopy pack;
    const auto screen = pack.dir() / "scenes/ScienceSelectionScreen.json";
    // The ordered type keeps the keys of the scene in file order when it is written back.
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(std::ifstream(screen));
    for (auto& top : scene["nodes"]) {
        if (!top.contains("children")) continue;
        auto& children = top["children"];
        // erase returns the element after the one removed, so the loop steps forward itself only
        // in the other case. end() is read again each round, as an erase moves it. A child without
        // a name yields "" and stays.
        for (auto it = children.begin(); it != children.end();)
            it = it->value("name", "") == "TopicPages" ? children.erase(it) : it + 1;
    }
    // The temporary stream closes at the end of this statement, so the whole scene is on disk
    // before the snapshot and the build read it.
    std::ofstream(screen) << scene.dump(1) << "\n";
    // Taken after the edit, so the removed nodes don't count as a change made by the build.
    const auto before = pack.Snapshot();
    // A science lesson, so its card belongs on the screen edited above. The lesson itself has no
    // mistake, which leaves the screen as the reason for the refusal.
    std::string file = pack.WriteLesson(
        "seeds.toml", std::string(kHeader) +
                          "[[activity]]\nkind = \"story\"\ntitle = \"T\"\ntext = \"Once.\"\npicture = "
                          "\"images/pictures/apple.png\"\n");
    std::string output;
    EXPECT_EQ(pack.Lesson({"build", file}, output), 1);
    // The message opens with the command and the scene instead of the lesson file, as the fault is
    // in the pack.
    EXPECT_EQ(
        output.rfind("talvo lesson build: scenes/ScienceSelectionScreen.json: expected a TopicPages", 0), 0u)
        << output;
    EXPECT_TRUE(pack.Snapshot() == before) << "the pack changed";
}

}  // namespace
}  // namespace talvo
