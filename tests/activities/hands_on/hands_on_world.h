#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/hands_on/hands_on_types.h"
#include "flow/flow_types.h"
#include "flow/game_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "services/audio_manager.h"
#include "services/service_types.h"
#include "services/welcome_manager.h"
#include "support/test_world.h"

namespace talvo::hands_on_test {

/// A run with a flow controller, the sound service with a correct-answer effect, a bare
/// end panel template, and one scene built in code under a "GameCanvas" with a Fin button.
class HandsOnWorld {
  public:
    TestWorld w;
    Ref<GameManager> gm;
    Ref<AudioManager> audio;
    const AudioClip* correctSFX = nullptr;
    Ref<Node> canvas;
    Ref<Node> fin;

    explicit HandsOnWorld(std::uint32_t seed = 1234) : w(seed) {
        RegisterHandsOnTypes(w->types());
        RegisterServiceTypes(w->types());
        RegisterFlowTypes(w->types());
        Node& node = w->CreateNode("GameManager");
        gm = &node.AddComponent<GameManager>();
        w->DontDestroyOnLoad(&node);
        Node& audioNode = w->CreateNode("AudioManager");
        for (int i = 0; i < 5; ++i) audioNode.AddComponent<AudioSource>();
        audio = &audioNode.AddComponent<AudioManager>();
        audio->correctAnswerSFX = correctSFX = Clip(0.3);
        w->DontDestroyOnLoad(&audioNode);
        auto panel = w->MakeDetachedNode("CongratulatoryPanel");
        panel->SetTag("CongratulatoryPanel");
        w->AddTemplate("Prefabs/CongratulatoryPanel", std::move(panel));
    }

    /// Loads `scene`, built by `build` under the canvas; runs the first frame (Start).
    void Load(const std::string& scene, std::function<void(HandsOnWorld&, Node& canvas)> build) {
        w->scenes().Register(scene, [this, build](World& world) {
            Node& root = world.CreateNode("GameCanvas");
            root.SetTag("GameCanvas");
            root.AddComponent<Canvas>();
            canvas = &root;
            Node& finNode = world.CreateNode("Fin", &root);
            finNode.SetTag("Fin");
            fin = &finNode;
            world.CreateNode("WelcomePanel", &root).AddComponent<WelcomeManager>();
            build(*this, root);
        });
        w->scenes().LoadAsync(scene);
        w.Step();
    }

    const AudioClip* Clip(double seconds) {
        auto clip = std::make_unique<AudioClip>();
        clip->length = seconds;
        clip->path = "audio/" + std::to_string(clips_.size()) + ".ogg";
        clips_.push_back(std::move(clip));
        return clips_.back().get();
    }
    const Sprite* Picture(const std::string& path) {
        sprites_.push_back(std::make_unique<Sprite>(path, 64, 64));
        return sprites_.back().get();
    }
    Image& AddImage(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
        Node& node = w->CreateNode(name, &parent);
        node.rect().anchoredPosition = position;
        node.rect().sizeDelta = size;
        return node.AddComponent<Image>();
    }

    /// The clips sounding now on the effects channel of the sound service.
    std::vector<const AudioClip*> SoundingEffects() { return SoundingOn(*audio->GetAudioSourceSFX()); }
    std::vector<const AudioClip*> SoundingOn(AudioSource& source) {
        std::vector<const AudioClip*> out;
        for (const AudioVoice& v : source.voices())
            if (source.VoiceSounds(v, w.time())) out.push_back(v.clip);
        return out;
    }
    int EndPanels() { return static_cast<int>(w->FindAllWithTag("CongratulatoryPanel").size()); }
    int Errors() {
        int n = 0;
        for (auto& line : w.log().Lines()) n += line.level == LogLevel::Error ? 1 : 0;
        return n;
    }

  private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace talvo::hands_on_test
