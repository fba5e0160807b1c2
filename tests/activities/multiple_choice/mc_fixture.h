#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/kit/kit_types.h"
#include "activities/multiple_choice/image_choice_handler.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "activities/multiple_choice/multiple_choice_types.h"
#include "content/multiple_choice.h"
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
#include "activities/kit/welcome_manager.h"
#include "support/test_world.h"

namespace talvo::mc_test {

/// A run with a flow controller set to one category, flow index and repeat counter, content
/// made in code, and an activity scene built in code under the scene's real name.
class McWorld {
  public:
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

    explicit McWorld(const std::string& category = "science", int flowIndex = 3, std::uint32_t seed = 1234)
        : w(seed) {
        RegisterMultipleChoiceTypes(w->types());  // rows are copied from templates
        RegisterServiceTypes(w->types());
        RegisterKitTypes(w->types());
        RegisterFlowTypes(w->types());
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

    template <class T>
    T& Make(std::string id = "") {
        auto record = std::make_unique<T>();
        record->id = std::move(id);
        T& ref = *record;
        records_.push_back(std::move(record));
        return ref;
    }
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
    const ScriptableMCChoice* Choice(const std::string& text, const AudioClip* clip = nullptr,
                                     const Sprite* picture = nullptr) {
        auto& c = Make<ScriptableMCChoice>("choice/" + text);
        if (!text.empty()) c.item.push_back(text);
        if (clip) c.voiceOver.push_back(clip);
        if (picture) {
            auto& assets = Make<ScriptableImageAssets>("image/" + text);
            assets.objectName.push_back(text);
            assets.imageAsset = picture;
            c.images.push_back(&assets);
        }
        return &c;
    }
    const ScriptableImageAssets* Asset(const std::string& name, const AudioClip* clip = nullptr) {
        auto& a = Make<ScriptableImageAssets>("image/" + name);
        if (!name.empty()) a.objectName.push_back(name);
        a.imageAsset = Picture(name);
        if (clip) a.voiceOver.push_back(clip);
        return &a;
    }

    /// Loads `scene`, built by `build` under a canvas tagged "GameCanvas" with a Fin button, a
    /// welcome panel and a replay button; runs the first frame (Start).
    void Load(const std::string& scene, std::function<void(McWorld&, Node& canvas)> build, int counter = 0) {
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
            build(*this, root);
        });
        w->scenes().LoadAsync(scene);
        w.Step();
    }

    /// A text answer button at x: Image, Button, the handler and a "Label" child with a Text.
    MultipleChoiceButtonHandler& AddChoiceButton(Node& parent, const std::string& name, float x,
                                                 bool pictureChild = false) {
        Node& node = w->CreateNode(name, &parent);
        node.rect().anchoredPosition = {x, -300};
        node.rect().sizeDelta = {300, 150};
        node.AddComponent<Image>().sprite = normal_;
        node.AddComponent<Button>();
        auto& handler = node.AddComponent<MultipleChoiceButtonHandler>();
        handler.buttonSprites = {chosen_, normal_};
        handler.buttonTextColor = {kChosenColour, kNormalColour};
        Node& label = w->CreateNode("Label", &node);
        if (pictureChild) {
            label.AddComponent<Image>().raycastTarget = false;
            label.AddComponent<Text>().raycastTarget = false;
        } else {
            auto& text = label.AddComponent<Text>();
            text.raycastTarget = false;
            text.color = kNormalColour;
        }
        return handler;
    }
    /// A picture button of the picture-choice activity, with an image child.
    ImageChoiceHandler& AddPictureButton(Node& parent, const std::string& name, float x) {
        Node& node = w->CreateNode(name, &parent);
        node.rect().anchoredPosition = {x, -300};
        node.rect().sizeDelta = {300, 300};
        node.AddComponent<Image>();
        node.AddComponent<Button>();
        auto& handler = node.AddComponent<ImageChoiceHandler>();
        w->CreateNode("Picture", &node).AddComponent<Image>().raycastTarget = false;
        return handler;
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
    static std::string LabelOf(const MultipleChoiceButtonHandler& b) {
        Node* child = b.node().Child(0);
        Text* t = child ? child->GetComponent<Text>() : nullptr;
        return t ? t->text : "";
    }
    static bool Pressable(const Component& c) {
        Button* b = c.node().GetComponent<Button>();
        return b && b->interactable && c.node().activeInHierarchy();
    }
    bool ShowsChosen(const MultipleChoiceButtonHandler& b) const {
        return b.node().GetComponent<Image>()->sprite == chosen_;
    }

    static constexpr Color kChosenColour{1, 0, 0, 1};
    static constexpr Color kNormalColour{0, 0, 0, 1};

  private:
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
    Sprite chosenSprite_{"images/chosen.png", 1, 1};
    Sprite normalSprite_{"images/normal.png", 1, 1};

  public:
    const Sprite* const chosen_ = &chosenSprite_;
    const Sprite* const normal_ = &normalSprite_;
};

}  // namespace talvo::mc_test
