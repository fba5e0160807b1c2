#pragma once

// Header-only: it needs the game layer, which the platform tests that share the support
// library do not link.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/kit/kit_types.h"
#include "activities/kit/welcome_manager.h"
#include "content/flow.h"
#include "flow/flow_types.h"
#include "flow/game_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/audio_manager.h"
#include "services/question_manager.h"
#include "services/service_types.h"
#include "support/test_world.h"

namespace talvo {

/// Whether a picture record made in code has its picture.
enum class WithPicture { Yes, No };

/// A run for testing one activity scene: a flow controller set to a category, a flow index and
/// the scene's repeat counter, the audio service with effect clips, a bare tagged end-panel
/// template, records, clips and pictures made in code, and the scene built in code under its
/// real name on a canvas tagged "GameCanvas" with a Fin button, a welcome panel and a replay
/// button. A family registers its own types with `types()` and adds its widgets in `Load`'s
/// builder.
class ActivityWorld {
  public:
    using Builder = std::function<void(Node& canvas)>;

    TestWorld w;
    Ref<GameManager> gm;
    Ref<AudioManager> audio;
    const AudioClip* correctSFX = nullptr;
    const AudioClip* wrongSFX = nullptr;
    /// Nodes of the scene being built, for the builder and the checks.
    Ref<Node> canvas;
    Ref<Node> fin;
    Ref<WelcomeManager> welcome;
    Ref<QuestionManager> replay;

    explicit ActivityWorld(const std::string& category = "science", int flowIndex = 3,
                           std::uint32_t seed = 1234)
        : w(seed) {
        RegisterFlowTypes(w->types());
        RegisterServiceTypes(w->types());
        RegisterKitTypes(w->types());
        Node& node = w->CreateNode("GameManager");
        gm = &node.AddComponent<GameManager>();
        w->DontDestroyOnLoad(&node);
        Node& audioNode = w->CreateNode("AudioManager");
        for (int i = 0; i < 5; ++i) audioNode.AddComponent<AudioSource>();
        audio = &audioNode.AddComponent<AudioManager>();
        audio->correctAnswerSFX = correctSFX = Clip(0.3);
        audio->wrongAnswerSFX = wrongSFX = Clip(0.3);
        gm->selectedCategory = category;
        gm->selectedCategoryIndex = flowIndex;
        // The end panel: a bare tagged panel is all the activities look for.
        auto panel = w->MakeDetachedNode("CongratulatoryPanel");
        panel->SetTag("CongratulatoryPanel");
        w->AddTemplate("Prefabs/CongratulatoryPanel", std::move(panel));
    }
    virtual ~ActivityWorld() = default;

    TypeRegistry& types() { return w->types(); }

    /// A record owned by the run.
    template <class T>
    T& Make(std::string id = "") {
        auto record = std::make_unique<T>();
        record->id = std::move(id);
        T& ref = *record;
        records_.push_back(std::move(record));
        return ref;
    }
    /// A silent clip of `seconds`.
    const AudioClip* Clip(double seconds) {
        auto clip = std::make_unique<AudioClip>();
        clip->length = seconds;
        clip->path = "audio/" + std::to_string(clips_.size()) + ".ogg";
        clips_.push_back(std::move(clip));
        return clips_.back().get();
    }
    const Sprite* Picture(const std::string& name) {
        auto sprite = std::make_unique<Sprite>();
        sprite->path = "images/" + name + ".png";
        sprites_.push_back(std::move(sprite));
        return sprites_.back().get();
    }
    /// A picture record named `name` with its picture and, when given, its clip.
    const ScriptableImageAssets* Asset(const std::string& name, const AudioClip* clip = nullptr,
                                       WithPicture picture = WithPicture::Yes) {
        auto& a = Make<ScriptableImageAssets>("image/" + name);
        if (!name.empty()) a.objectName.push_back(name);
        if (picture == WithPicture::Yes) a.imageAsset = Picture(name);
        if (clip) a.voiceOver.push_back(clip);
        return &a;
    }

    /// Loads `scene` as appearance `counter` in the flow, built by `build` under the canvas;
    /// runs the first frame (Start).
    void Load(const std::string& scene, Builder build, int counter = 0) {
        gm->repeatableScenesDict[scene] = counter;
        w->scenes().Register(scene, [this, build](World& world) {
            Node& root = world.CreateNode("GameCanvas");
            root.SetTag("GameCanvas");
            root.AddComponent<Canvas>();
            canvas = &root;
            Node& finNode = world.CreateNode("Fin", &root);
            finNode.SetTag("Fin");
            fin = &finNode;
            Node& welcomeNode = world.CreateNode("WelcomePanel", &root);
            welcome = &welcomeNode.AddComponent<WelcomeManager>();
            Node& replayNode = world.CreateNode("Replay", &root);
            replayNode.rect().anchoredPosition = {800, 450};
            replayNode.AddComponent<Image>();
            replayNode.AddComponent<Button>();
            replay = &replayNode.AddComponent<QuestionManager>();
            build(root);
        });
        w->scenes().LoadAsync(scene);
        w.Step();
    }

    Text& AddLabel(Node& parent, const std::string& name, float y) {
        Node& node = w->CreateNode(name, &parent);
        node.rect().anchoredPosition = {0, y};
        node.rect().sizeDelta = {1600, 100};
        auto& text = node.AddComponent<Text>();
        text.raycastTarget = false;
        return text;
    }
    Image& AddPicture(Node& parent, const std::string& name) {
        Node& node = w->CreateNode(name, &parent);
        node.rect().anchoredPosition = {0, 100};
        auto& image = node.AddComponent<Image>();
        image.raycastTarget = false;
        return image;
    }

    /// The clips sounding now on the effects (1) or voice-over (2) channel.
    std::vector<const AudioClip*> Sounding(int channel) {
        std::vector<const AudioClip*> out;
        AudioSource* source = channel == 1 ? audio->GetAudioSourceSFX() : audio->GetAudioSourceVO();
        for (const AudioVoice& v : source->voices())
            if (source->VoiceSounds(v, w.time())) out.push_back(v.clip);
        return out;
    }
    bool LogContains(const std::string& part) {
        for (auto& line : w.log().Lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
    int Errors() {
        int n = 0;
        for (auto& line : w.log().Lines()) n += line.level == LogLevel::Error ? 1 : 0;
        return n;
    }
    int EndPanels() { return static_cast<int>(w->FindAllWithTag("CongratulatoryPanel").size()); }
    static bool Pressable(const Component& c) {
        Button* b = c.node().GetComponent<Button>();
        return b && b->interactable && c.node().activeInHierarchy();
    }

  private:
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace talvo
