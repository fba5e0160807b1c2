/*
 * Sets up a world in which flow tests can run without authored files: component types are
 * registered, the three manager templates are built from nodes, and scenes are registered as
 * functions that build them on load. A test adds its scenes first and then calls Start, which
 * loads one directly and steps until the services made from the templates are idle. The fixture
 * owns the flow records and clips it hands out, so their pointers hold for as long as it lives.
 */
#include "flow/flow_fixture.h"

#include "activities/kit/kit_types.h"
#include "flow/flow_types.h"
#include "flow/singleton_manager.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "services/service_types.h"

namespace talvo {

FlowFixture::FlowFixture(std::uint32_t seed, double frameDelta) : tw(seed, frameDelta) {
    World& w = world();
    RegisterFlowTypes(w.types());
    RegisterServiceTypes(w.types());
    RegisterKitTypes(w.types());  // the welcome and end panels of the scenes under test

    // A template is built as a node outside any scene and then moved into the world under its
    // path. The tag is how tests find and count the copies.
    auto gm = w.MakeDetachedNode("GameManager");
    gm->SetTag("GameManager");
    gm->AddComponent<GameManager>();
    w.AddTemplate("Prefabs/Managers/GameManager", std::move(gm));

    auto audio = w.MakeDetachedNode("AudioManager");
    audio->SetTag("AudioManager");
    // The sources are added before the AudioManager, so they are already on the node when it
    // arrives.
    for (int i = 0; i < 5; ++i) audio->AddComponent<AudioSource>();
    audio->AddComponent<AudioManager>();
    w.AddTemplate("Prefabs/Managers/AudioManager", std::move(audio));

    // The cover: a canvas drawn above every scene, its group starting idle.
    auto cover = w.MakeDetachedNode("LoadingManager");
    cover->SetTag("LoadingManager");
    cover->AddComponent<CanvasScaler>();
    cover->AddComponent<Canvas>().sortingOrder = 1000;
    auto& group = cover->AddComponent<CanvasGroup>();
    // Transparent and letting input through, the state between two loads. A cover that started
    // otherwise would hide the first scene or swallow its taps.
    group.alpha = 0;
    group.blocksRaycasts = false;
    cover->AddComponent<LoadingManager>();
    // The child is attached while `cover` still owns the node; after the move below the pointer is
    // empty.
    Node& coverImage = w.CreateNode("Cover", cover.get());
    coverImage.rect().sizeDelta = {1920, 1080};
    coverImage.AddComponent<Image>().color = {0, 0, 0, 1};
    w.AddTemplate("Prefabs/Managers/LoadingManager", std::move(cover));
}

// The whole build list is set again after each addition, so indices follow the order of the calls.
// The builder is copied into the lambda because it runs on each load, long after this call has
// returned.
void FlowFixture::AddScene(const std::string& name, SceneBuilder extra) {
    buildList_.push_back(name);
    world().scenes().SetBuildList(buildList_);
    world().scenes().Register(name, [extra](World& w) {
        // Services is made first and GameCanvas second; tests that take the canvas as the scene's
        // root 1 rely on this order.
        w.CreateNode("Services").AddComponent<SingletonManager>();
        Node& canvas = w.CreateNode("GameCanvas");
        canvas.SetTag("GameCanvas");
        canvas.AddComponent<CanvasScaler>();
        canvas.AddComponent<Canvas>();
        // Calling an empty std::function would throw, and plain scenes have no builder.
        if (extra) extra(w, canvas);
    });
}

void FlowFixture::AddScenes(const std::vector<std::string>& names) {
    for (const std::string& name : names) AddScene(name);
}

// The first load cannot go through LoadingManager, which exists only after a scene's
// SingletonManager has run.
void FlowFixture::Start(const std::string& sceneName) {
    world().scenes().LoadAsync(sceneName);
    tw.Step();
    Settle();
}

// Takes at least two steps, one so that a load just asked for can begin and one after the last
// fade has ended. `seconds` limits only the wait for fades: with none running the loop ends at
// once. A missing loader counts as idle.
void FlowFixture::Settle(double seconds) {
    double end = tw.time() + seconds;
    tw.Step();
    while (tw.time() < end) {
        bool busy = LoadingManager::instance && LoadingManager::instance->RunningFades() > 0;
        if (!busy) break;
        tw.Step();
    }
    tw.Step();
}

// The id is made from the title, so two flows with the default title share "flows/Topic". The
// vector holds pointers, so earlier results stay valid as it grows.
const ScriptableFlow* FlowFixture::MakeFlow(const std::string& category, int flowIndex,
                                            std::vector<std::string> scenes, const std::string& title) {
    auto flow = std::make_unique<ScriptableFlow>();
    flow->id = "flows/" + title;
    flow->title = title;
    flow->gameCategory = category;
    flow->gameFlowIndex = flowIndex;
    flow->nameOfScenesInFlow = std::move(scenes);
    flows_.push_back(std::move(flow));
    return flows_.back().get();
}

const AudioClip* FlowFixture::MakeClip(const std::string& path, double seconds) {
    auto clip = std::make_unique<AudioClip>();
    clip->path = path;
    clip->sampleRate = 22050;
    clip->channels = 1;
    // One channel at 22050 samples a second: 0.5 s gives 11025 zero samples, with any fraction cut
    // off, while `length` keeps the exact seconds asked for.
    clip->SetSamples(std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 22050), 0));
    clip->length = seconds;
    clips_.push_back(std::move(clip));
    return clips_.back().get();
}

// An absent AudioManager or channel gives an empty list, the same as silence. A clip sounding in
// two voices is listed twice.
std::vector<const AudioClip*> FlowFixture::Sounding(int channel) {
    std::vector<const AudioClip*> out;
    AudioSource* source = AudioManager::instance ? AudioManager::instance->Channel(channel) : nullptr;
    if (!source) return out;
    for (const AudioVoice& voice : source->voices())
        if (source->VoiceSounds(voice, tw.time())) out.push_back(voice.clip);
    return out;
}

Button& AddButton(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
    Node& node = parent.world().CreateNode(name, &parent);
    node.rect().anchoredPosition = position;
    node.rect().sizeDelta = size;
    node.AddComponent<Image>();
    return node.AddComponent<Button>();
}

}  // namespace talvo
