// Speech: clips named by text and voice, the same bytes on every build, a recorded clip that
// wins, and `talvo voice` for any pack's silent texts with the check's count of them.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lessons/clip_name.h"
#include "lessons/lesson_command.h"
#include "lessons/lesson_pack_fixture.h"
#include "lessons/ogg_encoder.h"
#include "lessons/speech_synthesiser.h"

namespace talvo {
namespace {

TEST(Speech, ClipsAreNamedByTextAndVoiceAndEncodeTheSameBytesEachTime) {
    EXPECT_EQ(ClipName::For("Water", "en"), ClipName::For("Water", "en"));
    // The voice is part of the name, so the same text in "en" and "en-us" gets two clips; the next
    // check shows that letter case counts too.
    EXPECT_NE(ClipName::For("Water", "en"), ClipName::For("Water", "en-us"));
    EXPECT_NE(ClipName::For("Water", "en"), ClipName::For("water", "en"));
    EXPECT_EQ(ClipName::For("Water", "en").rfind("audio/lessons/en-", 0), 0u);

    SpeechSynthesiser synthesiser;
    ASSERT_TRUE(synthesiser.Ready());
    // The temporary is made and destroyed while the first instance lives, and the first must still
    // take a voice afterwards.
    EXPECT_FALSE(SpeechSynthesiser().Ready());  // one at a time
    ASSERT_TRUE(synthesiser.SetVoice("en"));
    EXPECT_FALSE(synthesiser.SetVoice("no-such-voice"));
    // Sets a known voice again after the refused one, so Speak does not depend on what the failed
    // call left behind.
    ASSERT_TRUE(synthesiser.SetVoice("en"));
    // The synthesiser's samples vary slightly from call to call; the encoder's bytes do not,
    // and a clip already in the pack is never spoken again.
    std::vector<short> once = synthesiser.Speak("What does a seed need to grow?");
    // Half the rate is the number of samples in half a second: at 22050 a second, 11025.
    ASSERT_GT(once.size(), static_cast<std::size_t>(synthesiser.SampleRate() / 2));  // over half a second
    std::string ogg = OggEncoder::Encode(once, synthesiser.SampleRate());
    EXPECT_EQ(ogg.rfind("OggS", 0), 0u);
    EXPECT_EQ(ogg, OggEncoder::Encode(once, synthesiser.SampleRate()));
}

TEST(Speech, ARecordedClipWinsAndAnUnknownVoiceIsALocatedMistake) {
    DemoPackCopy pack;
    std::string output;
    std::string lesson =
        pack.WriteLesson("rec.toml",
                         "category = \"math\"\ntitle = \"Recorded\"\n"
                         "card = \"images/pictures/apple.png\"\n"
                         "[recorded]\n\"Recorded\" = \"audio/vo/t_science_growing_plants.ogg\"\n"
                         "[[activity]]\nkind = \"word-basket\"\nquestion = \"Qwix?\"\n"
                         "words = [\"Qwix\", \"Blor\"]\nbasket = [\"Qwix\"]\n");
    ASSERT_EQ(pack.Lesson({"build", lesson}, output), 0) << output;
    // The title, the question and two words make four texts, and the [recorded] entry for the
    // title takes one away. "Qwix" in the basket repeats a word and adds no clip.
    EXPECT_NE(output.find(" 3 new clips"), std::string::npos)
        << output;  // the question and two words, not the title
    std::ifstream scene(pack.dir() / "scenes/MathSelectionScreen.json");
    std::stringstream text;
    text << scene.rdbuf();
    EXPECT_NE(text.str().find("audio/vo/t_science_growing_plants.ogg"), std::string::npos);

    std::string french =
        pack.WriteLesson("voice.toml",
                         "category = \"math\"\ntitle = \"Voice\"\nvoice = \"xx-none\"\n"
                         "card = \"images/pictures/apple.png\"\n"
                         "[[activity]]\nkind = \"steps-in-order\"\ninstructions = \"Order.\"\n"
                         "steps = [\"A\", \"B\"]\n");
    const auto before = pack.Snapshot();
    EXPECT_EQ(pack.Lesson({"build", french}, output), 1);
    EXPECT_EQ(output, french + ":3:9: expected a voice of espeak-ng, found \"xx-none\"\n");
    EXPECT_TRUE(pack.Snapshot() == before);
}

TEST(Speech, VoiceSpeaksAPacksSilentTextsAndTheCheckCountsThem) {
    DemoPackCopy pack;
    // The unnamed stream closes at the end of the statement, so the record is on disk before a
    // command reads it. This record lacks its clip field altogether, while the next has an empty
    // list; both must count as silent.
    std::ofstream(pack.dir() / "records/praise/silent.json")
        << R"({"type": "ScriptableCongratulations", "id": "praise/silent", "congratulatoryText": "Zing!"})";
    std::ofstream(pack.dir() / "records/choices/silent.json")
        << R"({"type": "ScriptableMCChoice", "id": "choices/silent", "item": ["Zang"], "voiceOver": []})";
    std::string output;
    pack.Check(output);
    // Exactly two requires that the demo pack's own texts all have clips already; new silent
    // content there would change this count.
    EXPECT_NE(output.find(": 2 spoken texts have no clip yet"), std::string::npos) << output;

    std::ostringstream out, err;
    EXPECT_EQ(RunVoiceCommand({pack.path()}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("2 silent texts, 2 new clips, 2 records given clips"), std::string::npos)
        << out.str();
    pack.Check(output);
    EXPECT_EQ(output.find("spoken texts have no clip"), std::string::npos) << output;
    std::ifstream praise(pack.dir() / "records/praise/silent.json");
    std::stringstream text;
    text << praise.rdbuf();
    // The record must name the path that ClipName works out for "en", though the command was given
    // no voice.
    EXPECT_NE(text.str().find("\"congratulatoryVO\": \"" + ClipName::For("Zing!", "en") + "\""),
              std::string::npos)
        << text.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(pack.dir() / ClipName::For("Zang", "en")));
}

}  // namespace
}  // namespace talvo
