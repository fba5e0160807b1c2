#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/flow.h"
#include "flow/game_manager.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "services/audio_manager.h"
#include "support/test_world.h"

namespace talvo {

class Button;
class Node;

/// A run with the flow's, services' and activity kit's types registered, the three service templates
/// ("Prefabs/Managers/...") made in code, and scenes made on request. Every scene it adds
/// carries a SingletonManager and a "GameCanvas" canvas, like the authored ones.
class FlowFixture {
  public:
    using SceneBuilder = std::function<void(World&, Node& gameCanvas)>;

    explicit FlowFixture(std::uint32_t seed = 1234, double frameDelta = TestWorld::kFrame);

    World& world() { return tw.world(); }
    LogCapture& log() { return tw.log(); }

    /// Registers a scene (in the build list, in call order).
    void AddScene(const std::string& name, SceneBuilder extra = {});
    /// Registers each name as a plain scene.
    void AddScenes(const std::vector<std::string>& names);
    /// Loads a scene directly (as the front end does for the first one) and steps until the
    /// services are up and the cover is idle.
    void Start(const std::string& sceneName);
    /// Steps until no fade runs and the active scene is settled (at most `seconds`).
    void Settle(double seconds = 1.0);

    std::string ActiveScene() { return world().activeScene().name(); }
    GameManager& gm() { return *GameManager::instance; }
    LoadingManager& loader() { return *LoadingManager::instance; }
    AudioManager& audio() { return *AudioManager::instance; }

    /// A flow record owned by the fixture.
    const ScriptableFlow* MakeFlow(const std::string& category, int flowIndex,
                                   std::vector<std::string> scenes, const std::string& title = "Topic");
    /// A silent clip of `seconds` owned by the fixture.
    const AudioClip* MakeClip(const std::string& path, double seconds);

    /// The clips of a channel's voices that still sound now.
    std::vector<const AudioClip*> Sounding(int channel);

    TestWorld tw;

  private:
    std::vector<std::unique_ptr<ScriptableFlow>> flows_;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<std::string> buildList_;
};

/// A button with an image under `parent`, sized and placed in canvas units.
Button& AddButton(Node& parent, const std::string& name, Vec2 position = {0, 0}, Vec2 size = {200, 100});

}  // namespace talvo
