/*
 * Writes small content packs to a temporary folder, loads them, and compares the warnings about
 * silent questions, choices, cards and pictures, and about unused sounds, with what the pack
 * leaves out. Problems gather in the loaded pack's ProblemList: some tests read it straight after
 * loading, the others first run CheckScenes with a World whose component types are registered.
 * Most expectations are whole lists of exact texts, so an extra warning fails a test just as a
 * lost one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/drag_drop/drag_drop.h"
#include "activities/graph/graph.h"
#include "activities/kit/kit_types.h"
#include "activities/matching/matching.h"
#include "activities/multiple_choice/multiple_choice.h"
#include "activities/presentation/presentation.h"
#include "authoring/problem_list.h"
#include "flow/flow_types.h"
#include "pack_fixture.h"
#include "platform/layer/platform_types.h"
#include "services/service_types.h"

namespace talvo {
namespace {

/// The warnings whose text starts with `prefix`.
std::vector<std::string> Warnings(const ProblemList& problems, const std::string& prefix = "") {
    // Finding the prefix at position 0 anchors the match to the start of the text, where the file
    // path stands. The empty default matches every warning. Errors are left out, and the order of
    // the problem list is kept, which the exact comparisons below rely on.
    std::vector<std::string> out;
    for (const Problem& p : problems.All())
        if (p.severity == Severity::Warning && p.Text().rfind(prefix, 0) == 0) out.push_back(p.Text());
    return out;
}

// The scenes are checked against the component types of a World, so all four groups are registered
// before the store gets it. The World lasts only for this call; what the check finds is read
// afterwards from loaded.problems().
void CheckScenes(LoadedPack& loaded) {
    World world;
    RegisterPlatformTypes(world.types());
    RegisterFlowTypes(world.types());
    RegisterServiceTypes(world.types());
    RegisterKitTypes(world.types());
    loaded.store->CheckScenes(world);
}

// Questions and choices say what they hold: a learner who cannot read hears every one.
TEST(VoiceCheck, WarnsAboutAQuestionOrAChoiceThatSaysNothing) {
    // Each kind of record comes in a voiced and a silent form: cat and rock, spoken and silent,
    // pic_cat and pic_dog. Only the silent half may warn, so three warnings are expected from the
    // seven records.
    TempPack pack;
    pack.Write("audio/q.ogg", "voice");
    pack.Write("audio/cat.ogg", "voice");
    pack.Write("records/cat.json", R"({"type": "ScriptableMCChoice", "id": "cat", "item": ["Cat"],
        "voiceOver": ["audio/cat.ogg"]})");
    // No question lists this choice, yet it must warn: a choice is judged by its own record, not
    // by its use.
    pack.Write("records/rock.json", R"({"type": "ScriptableMCChoice", "id": "rock", "item": ["Rock"]})");
    pack.Write("records/spoken.json", R"({"type": "ScriptableMCQuestionnaireThreeChoices", "id": "spoken",
        "answer": "cat", "questionVO": ["audio/q.ogg"], "scriptableMCChoice": ["cat"]})");
    pack.Write("records/silent.json", R"({"type": "ScriptableMCQuestionnaireTwoChoices", "id": "silent",
        "answer": "cat", "scriptableMCChoice": ["cat"]})");
    pack.Write("records/pic_cat.json", R"({"type": "ScriptableImageAssets", "id": "pic_cat",
        "objectName": ["Cat"], "voiceOver": ["audio/cat.ogg"]})");
    pack.Write("records/pic_dog.json", R"({"type": "ScriptableImageAssets", "id": "pic_dog",
        "objectName": ["Dog"]})");
    // The question itself speaks, so only its second picture is at fault. The warning belongs to
    // this record at /choices/1, not to pic_dog.json, since it is the use as a choice that asks
    // for a spoken name.
    pack.Write("records/pictures.json", R"({"type": "ScriptableMCOneQuestionThreeImages", "id": "pictures",
        "answer": "Cat", "questionVO": ["audio/q.ogg"], "choices": ["pic_cat", "pic_dog"]})");
    LoadedPack loaded(pack);
    CheckScenes(loaded);
    // The expected order follows the file names (pictures, rock, silent), not the order in which
    // the test wrote them.
    EXPECT_EQ(Warnings(loaded.problems()),
              (std::vector<std::string>{
                  "records/pictures.json: /choices/1: warning: expected a picture whose voiceOver speaks its "
                  "name, found \"pic_dog\" with an empty voiceOver",
                  "records/rock.json: /voiceOver: warning: expected the choice's spoken clip (the first is "
                  "played on a press), found an empty list",
                  "records/silent.json: /questionVO: warning: expected the question's spoken clip (the first "
                  "is played), found an empty list"}))
        << Dump(loaded.problems());
}

// Every family's question speaks: each record type that plays a question's clip says so.
TEST(VoiceCheck, EveryFamilysQuestionNeedsItsClip) {
    struct Case {
        const char* type;
        const char* fields;  // without the clip
        const char* voice;   // the clip's field
        const char* clip;    // its value
    };
    // The field texts start with a comma because they are spliced in behind the id. The two basket
    // types share the name questionClip but not its shape: one takes a single path, the other a
    // list. The graph type also gets one label with one value.
    const Case cases[] = {
        {"ScriptableMCOneImageThreeChoices", "", "questionVO", R"(["audio/q.ogg"])"},
        {"ScriptableMCThreeImageChoices", "", "questionVO", R"(["audio/q.ogg"])"},
        {"ScriptableMCOneQuestionThreeImages", "", "questionVO", R"(["audio/q.ogg"])"},
        {"ScriptableMatchingImageToWords", "", "questionVO", R"(["audio/q.ogg"])"},
        {"ScriptableMatchingImageToImage", "", "questionVO", R"(["audio/q.ogg"])"},
        {"ScriptableMatchingWordsToWordsPairHolder", "", "questionVO", R"(["audio/q.ogg"])"},
        {"ScriptableDragToTheBasketChoices", "", "questionClip", R"("audio/q.ogg")"},
        {"ScriptableDragTheWordsToBasketChoices", "", "questionClip", R"(["audio/q.ogg"])"},
        {"ScriptableTabsandGraphs", R"(, "label": ["a"], "labelValue": [1])", "questionVO",
         R"(["audio/q.ogg"])"},
        {"ScriptableFlashingCardsItems", "", "questionVO", R"(["audio/q.ogg"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Both rounds matter: without the clip the warning must appear, with it the same warning
        // must be gone. A fresh pack for each round keeps the two forms of q.json apart.
        for (bool voiced : {false, true}) {
            TempPack pack;
            pack.Write("audio/q.ogg", "voice");
            // For ScriptableMCThreeImageChoices the voiced round writes {"type":
            // "ScriptableMCThreeImageChoices", "id": "q", "questionVO": ["audio/q.ogg"]}; the
            // silent round ends after the id.
            pack.Write("records/q.json",
                       std::string(R"({"type": ")") + c.type + R"(", "id": "q")" + c.fields +
                           (voiced ? std::string(", \"") + c.voice + "\": " + c.clip : "") + "}");
            LoadedPack loaded(pack);
            // The text stops at the word warning, so the wording after it is free, and other
            // problems such a bare record may raise do not count. Loading alone must produce it,
            // as CheckScenes is not called here.
            std::string warning = std::string("records/q.json: /") + c.voice + ": warning";
            EXPECT_EQ(loaded.problems().Mentions(warning), !voiced) << Dump(loaded.problems());
        }
    }
}

// The two %s marks are filled by CategoryScene, not by a printf call. Each stands right behind the
// last component of its node, so its filling is either empty or starts with a comma. The order of
// the children matters too: TopicCard1 is child 3, which an expected path below names.
const char* kCategoryScene = R"({"nodes": [{"name": "GameCanvas", "children": [
    {"name": "NavigationBar", "components": [{"type": "NavigationManager"}]},
    {"name": "MathButton", "components": [{"type": "Button", "onClick": [
        {"target": "/GameCanvas/NavigationBar", "method": "ButtonHandler", "arg": "Math"}]}%s]},
    {"name": "HomeButton", "components": [{"type": "Button", "onClick": [
        {"target": "/GameCanvas/NavigationBar", "method": "ButtonHandler", "arg": "home"}]}]},
    {"name": "TopicCard1", "components": [{"type": "Button"}, {"type": "CardHandler"}%s]}]}]})";

// Each replace takes the first mark still left, so the tile must be filled before the card. This
// holds as long as the tile's text has no %s of its own.
std::string CategoryScene(const std::string& tileVoice, const std::string& cardVoice) {
    std::string out(kCategoryScene);
    out.replace(out.find("%s"), 2, tileVoice);
    out.replace(out.find("%s"), 2, cardVoice);
    return out;
}

// A menu card speaks its name on focus or a long press; the home button is no card.
TEST(VoiceCheck, WarnsAboutACardThatSpeaksNoName) {
    struct Case {
        const char* name;
        std::string tileVoice;
        std::string cardVoice;
        std::vector<std::string> expected;
    };
    const std::string speaks = R"(, {"type": "SpeakOnFocus", "clip": "audio/name.ogg"})";
    // A missing SpeakOnFocus is reported by the node's path in the scene, one without a clip by
    // its place in the JSON: the third case adds it behind Button and CardHandler, hence
    // components/2. HomeButton has no voice in any case and is never expected to warn.
    const Case cases[] = {
        {"both speak", speaks, speaks, {}},
        {"neither speaks",
         "",
         "",
         {"scenes/Menu.json: /GameCanvas/MathButton: warning: expected a SpeakOnFocus whose clip speaks the "
          "category tile's name (on focus or a long press), found none",
          "scenes/Menu.json: /GameCanvas/TopicCard1: warning: expected a SpeakOnFocus whose clip speaks the "
          "topic card's name (on focus or a long press), found none"}},
        {"a SpeakOnFocus without its clip",
         speaks,
         R"(, {"type": "SpeakOnFocus"})",
         {"scenes/Menu.json: /nodes/0/children/3/components/2/clip: warning: expected the clip that speaks "
          "the node's name, found null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempPack pack;
        pack.WritePackFile(R"(["Menu"])", "Menu");
        pack.Write("audio/name.ogg", "voice");
        pack.Write("scenes/Menu.json", CategoryScene(c.tileVoice, c.cardVoice));
        LoadedPack loaded(pack);
        CheckScenes(loaded);
        // The filter is needed for the case where neither card speaks: nothing then names
        // audio/name.ogg, and the warning about that unused sound starts with audio/.
        EXPECT_EQ(Warnings(loaded.problems(), "scenes/"), c.expected) << Dump(loaded.problems());
    }
}

// A clip counts as used wherever the pack names it: a record, a scene's field, a binding's
// argument, a template; only the file nothing names is told, and only sounds are looked at.
TEST(VoiceCheck, WarnsAboutASoundFileNothingNames) {
    TempPack pack;
    pack.WritePackFile(R"(["Menu"])", "Menu");
    // The first four files are each named in one place below, the last two nowhere. Those two also
    // show that subfolders are searched and that an extension in capitals still marks a sound.
    for (const char* name :
         {"record.ogg", "field.wav", "bound.ogg", "template.ogg", "deep/unused.ogg", "unused.WAV"})
        pack.Write(std::string("audio/") + name, "voice");
    pack.Write("audio/notes.txt", "not a sound");
    pack.Write("records/praise.json", R"({"type": "ScriptableCongratulations", "id": "praise",
        "congratulatoryText": "Well done!", "congratulatoryVO": "audio/record.ogg"})");
    // No scene here uses this template, yet the clip it names counts as used.
    pack.Write("templates/Prefabs/Speaker.json", R"({"name": "Speaker",
        "components": [{"type": "SpokenInstruction", "clip": "audio/template.ogg"}]})");
    // The scene names one clip in a component's field and the other only as the argument of a
    // button's binding, so both places have to be searched.
    pack.Write("scenes/Menu.json", R"({"nodes": [
        {"name": "Intro", "components": [{"type": "SpokenInstruction", "clip": "audio/field.wav"}]},
        {"name": "Replay", "components": [{"type": "WelcomeManager"}, {"type": "Button", "onClick": [
            {"target": ".", "method": "PlayDirectionVO", "arg": "audio/bound.ogg"}]}]}]})");
    LoadedPack loaded(pack);
    CheckScenes(loaded);
    EXPECT_EQ(Warnings(loaded.problems()),
              (std::vector<std::string>{"audio/deep/unused.ogg: /: warning: expected a sound that a record, "
                                        "scene or template names, found a file nothing plays",
                                        "audio/unused.WAV: /: warning: expected a sound that a record, scene "
                                        "or template names, found a file nothing plays"}))
        << Dump(loaded.problems());
}

}  // namespace
}  // namespace talvo
