#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "activities/game_types.h"
#include "activities/multiple_choice/multiple_choice.h"
#include "authoring/content_store.h"
#include "content/flow.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace talvo {

/// Small component types standing in for widgets and game components.
struct FxLabel : Component {
    std::string text;
    float fontSize = 40;
    Color color;
    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("fontSize", fontSize);
        v("color", color);
    }
};

struct FxButton : Component {
    Event onClick;
    bool interactable = true;
    template <class V>
    void Fields(V& v) {
        v("onClick", onClick);
        v("interactable", interactable);
    }
};

/// Records what authored bindings call on it.
struct FxCounter : Component {
    int total = 0;
    std::string said;
    const ScriptableMCChoice* picked = nullptr;
    const AudioClip* heard = nullptr;
    FxLabel* sender = nullptr;
    void Add(int n) { total += n; }
    void Say(std::string text) { said = std::move(text); }
    void Pick(const ScriptableMCChoice* choice) { picked = choice; }
    void Hear(const AudioClip* clip) { heard = clip; }
    void From(FxLabel* label) { sender = label; }
    void Bump() { ++total; }
    template <class V>
    void Fields(V& v) {
        v("total", total);
    }
    template <class M>
    static void Methods(M& m) {
        m("Add", &FxCounter::Add);
        m("Say", &FxCounter::Say);
        m("Pick", &FxCounter::Pick);
        m("Hear", &FxCounter::Hear);
        m("From", &FxCounter::From);
        m("Bump", &FxCounter::Bump);
    }
};

enum class FxMode { Calm, Busy };
TALVO_ENUM_NAMES(FxMode, "Calm", "Busy");

struct FxPadding {
    int left = 0;
    int top = 0;
    template <class V>
    void Fields(V& v) {
        v("left", left);
        v("top", top);
    }
};

/// An activity manager: a board of buttons, content lists, labels and assets.
struct FxQuiz : Component {
    std::vector<Ref<FxButton>> choiceButtonHandlers;
    std::vector<const ScriptableHolderMCQuestionnaireThreeChoices*> science_3;
    std::vector<const ScriptableCongratulations*> congratulationsSpeeches;
    Ref<FxLabel> question;
    Ref<Node> finButton;
    const Sprite* picture = nullptr;
    const AudioClip* clip = nullptr;
    FxMode mode = FxMode::Calm;
    Vec3 spot;
    FxPadding padding;
    std::vector<std::string> words;
    template <class V>
    void Fields(V& v) {
        v("choiceButtonHandlers", choiceButtonHandlers);
        v("science_3", science_3);
        v("congratulationsSpeeches", congratulationsSpeeches);
        v("question", question);
        v("finButton", finButton);
        v("picture", picture);
        v("clip", clip);
        v("mode", mode);
        v("spot", spot);
        v("padding", padding);
        v("words", words);
    }
    /// Its own authoring rules, declared as a real manager and the end panel declare theirs.
    static void Rules(const FxQuiz& quiz, RuleReport& report) {
        report.Board("choiceButtonHandlers", quiz.choiceButtonHandlers.size());
        if (quiz.congratulationsSpeeches.empty())
            report.Warning("/congratulationsSpeeches", "at least one ScriptableCongratulations record",
                           "an empty list");
    }
};

void RegisterFixtureTypes(TypeRegistry& types);

/// A decoder standing in for the audio layer: any bytes but "bad..." make a clip of
/// bytes / 100 seconds at 100 Hz.
AssetOptions FixtureAssetOptions(bool decodeImages = true);

/// A pack folder of its own under the temp folder, removed afterwards.
class TempPack {
  public:
    TempPack();
    ~TempPack();
    TempPack(const TempPack&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void Write(const std::string& relative, const std::string& text) const;
    /// A solid-colour PNG of the given size.
    void WritePng(const std::string& relative, int width, int height, std::uint32_t rgba) const;
    /// pack.json with this build list (the first is the first scene).
    void WritePackFile(const std::string& buildListJson, const std::string& firstScene) const;

  private:
    std::filesystem::path root_;
};

/// A store with the content records registered, loaded from a TempPack.
struct LoadedPack {
    RecordRegistry records;
    std::unique_ptr<ContentStore> store;
    explicit LoadedPack(const TempPack& pack, AssetOptions options = FixtureAssetOptions(),
                        PackReading reading = PackReading::Whole) {
        RegisterGame({.records = &records});
        store = std::make_unique<ContentStore>(records);
        store->Load(pack.root(), std::move(options), reading);
    }
    const ProblemList& problems() const { return store->problems(); }
};

/// Every problem's text, one a line (for failure messages).
std::string Dump(const ProblemList& problems);

}  // namespace talvo
