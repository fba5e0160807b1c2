/*
 * Builds a playable world from a content pack folder and can swap the pack's contents while that
 * world keeps running. Load reads the pack into a record registry and a store, makes the world and
 * installs the store's scenes in it. Reload sets the current registry and store aside, reads new
 * ones and restarts the active scene. The replaced pair stays in memory until the scene counter
 * shows that a later scene has been built. FillGameHooks gives scripts access to the same world,
 * so it and Reload need a Load that succeeded first.
 */
#include "scripting/pack_run.h"

#include "platform/ui/text_metrics.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include "activities/game_types.h"
#include "authoring/content_store.h"
#include "authoring/problem_list.h"
#include "flow/flow_types.h"
#include "flow/game_manager.h"
#include "flow/singleton_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_decoder.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/layer/platform_types.h"
#include "platform/save/save_service.h"
#include "scripting/reading_hand_over.h"
#include "scripting/reload_overlay.h"
#include "scripting/script_runner.h"
#include "services/audio_manager.h"
#include "services/progress/progress_service.h"
#include "services/service_types.h"

namespace talvo {

PackRun::PackRun() = default;
// After this body the remaining members go in reverse order of declaration: the retired readings,
// then store_, and last records_, which the store was built with.
PackRun::~PackRun() {
    // The world's scenes hold builders that point into the store: the world goes first.
    overlay_.reset();
    world_.reset();
    // The name is set only once mkdtemp has made the folder, so a folder the run did not create is
    // never removed. A failed removal is ignored rather than thrown.
    if (!throwawayFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(throwawayFolder_, ec);
    }
}

bool PackRun::Load(const std::string& folder, const PackRunOptions& options, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // This check comes before anything is built: on failure store_ and world_ stay null, which is
    // why firstScene, FontFolders and PrepareFirstFrame test for them.
    if (!fs::is_regular_file(fs::path(folder) / "pack.json", ec)) {
        error = "no content pack at " + folder + " (it has no pack.json)";
        return false;
    }
    folder_ = folder;
    decodeAudio_ = options.decodeAudio;
    // The pack is read before the world exists, so its problems wait in the store until there is a
    // log to send them to.
    ReadPack();

    WorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.terminalLog = options.terminalLog;
    worldOptions.terminalVerbosity = options.terminalVerbosity;
    world_ = std::make_unique<World>(worldOptions);
    RegisterPlatformTypes(world_->types());
    // Reload and ReleaseRetired compare this count to tell whether a scene has been built since a
    // reading was replaced.
    world_->scenes().AddLoadedCallback([this](Scene&, LoadSceneMode) { ++scenesBuilt_; });
    RegisterGame({.types = &world_->types()});
    // Labels that shrink to fit measure with the pack's own fonts.
    world_->System<TextMetrics>().LoadFontFolder((fs::path(folder) / "fonts").string());
    // A variable that is set but empty counts as unset. With a name in it, the save service is
    // left as it is and no throwaway folder is made.
    const char* named = std::getenv("TALVO_DATA_DIR");
    if (options.saves == SaveLocation::Throwaway && !(named && *named)) {
        // mkdtemp replaces the six X characters in place, so the string has to be writable and
        // afterwards holds the real folder name.
        std::string templ = (fs::temp_directory_path(ec) / "talvo_run_XXXXXX").string();
        if (::mkdtemp(templ.data())) {
            throwawayFolder_ = templ;
            world_->System<SaveService>().Use(std::make_unique<SaveStore>(&world_->log(), templ + "/data"));
        } else {
            error = "cannot make a throwaway folder for the run's saves";
            return false;
        }
    }
    for (auto& p : store_->problems().All())
        (p.severity == Severity::Error ? world_->log().Error(p.Text()) : world_->log().Info(p.Text()));
    store_->Install(*world_);
    if (store_->SceneNames().empty()) {
        error = "the pack at " + folder + " has no scenes";
        return false;
    }
    return true;
}

// Fills records_ and store_ as a pair. The store is built on the registry, so the two are always
// replaced and retired together. Reload runs this again with the folder and audio choice that Load
// remembered.
void PackRun::ReadPack() {
    records_ = std::make_unique<RecordRegistry>();
    RegisterGame({.records = records_.get()});
    store_ = std::make_unique<ContentStore>(*records_);
    AssetOptions assets;
    assets.decodeClips = decodeAudio_;
    // Start-up reads the pack's index only; each record, scene and template comes when first needed.
    store_->Load(folder_, assets, PackReading::OnDemand);
}

std::vector<std::string> PackRun::Reload() {
    World& world = *world_;
    // Made at the first reload, so errors logged by Load never reach it. Clearing it before the
    // pack is read lets the new reading's errors be the first ones listed.
    if (!overlay_) overlay_ = std::make_unique<ReloadOverlay>(world);
    overlay_->Clear();
    const ScriptableFlow* flow = GameManager::instance ? GameManager::instance->SelectedFlow() : nullptr;
    // The id is copied because it is what finds the flow again in the new store; the pointer still
    // leads into the reading about to be retired.
    std::string flowId = flow ? flow->id : "";
    // The scene count is stored with the reading. Until it grows, the scene in play may still be
    // one built from this reading.
    retired_.push_back({std::move(records_), std::move(store_), scenesBuilt_});
    ReadPack();
    std::vector<std::string> errors;
    for (auto& p : store_->problems().All()) {
        if (p.severity != Severity::Error) continue;
        errors.push_back(p.Text());
        world.log().Error(p.Text());
    }
    store_->Install(world);
    // The last retired entry is the reading replaced just above. Routing its missing scenes comes
    // before the Has test below, so a scene dropped from the pack is still registered when the
    // restart asks for it.
    RouteLostScenes(*retired_.back().store);
    // The flow in play is the same topic read again; its position and counters stay.
    if (GameManager::instance && !flowId.empty()) {
        const auto* again = store_->Find<ScriptableFlow>(flowId);
        if (!again) world.log().Error("The flow in play (" + flowId + ") is no longer in the pack");
        // A flow that has gone sets null here, so the manager does not keep pointing at the
        // retired record.
        GameManager::instance->SetSelectedFlow(again);
    }
    // The readings replaced before the scene in play was built: nothing of that scene points
    // into them, and what outlives scenes is handed over now.
    ReleaseRetired();
    std::string scene = world.activeScene().name();
    if (world.scenes().Has(scene)) world.scenes().LoadAsync(scene);
    return errors;
}

void PackRun::PrepareFirstFrame() {
    if (!store_ || !world_) return;
    // The template is looked up for its side effect and the result is dropped. Services whose
    // template the pack lacks are skipped.
    for (const SingletonManager::Service& service : SingletonManager::kServices)
        if (store_->HasTemplate(service.templatePath)) world_->FindTemplate(service.templatePath);
    if (!decodeAudio_) return;
    // Only the long ones (the music): a short effect decodes in a fraction of a millisecond on
    // its first play, and stays out of memory until then. Each on a thread of its own; a clip's
    // decoder reads its own file and touches nothing shared.
    std::vector<std::jthread> decoding;
    for (const std::string& path : store_->ClipPaths())
        if (const AudioClip* clip = store_->FindClip(path); clip && clip->length >= kLongSound)
            decoding.emplace_back([clip] { clip->Samples(); });
}

void PackRun::ReleaseRetired() {
    std::erase_if(retired_, [this](Reading& old) {
        // Suppose 3 scenes were built when a reload retired reading A: 3 >= 3, so A stays. The
        // restart makes the count 4, and a second reload retires reading B with 4. Now A goes,
        // since 3 < 4, and B stays, which leaves readingsHeld at 2. Two reloads with no scene
        // built between them keep both.
        if (old.scenesBuiltBefore >= scenesBuilt_) return false;
        // The hand-over looks references up by asking the old store what it holds, so it must run
        // while that store is still alive.
        std::size_t lost = ReadingHandOver::Apply(*world_, *old.store, *store_);
        if (lost)
            world_->log().Info(std::to_string(lost) +
                               " references of the game's services name what the pack no longer has");
        old.store.reset();  // before the record types it was read with
        return true;
    });
}

void PackRun::RouteLostScenes(const ContentStore& old) {
    World* world = world_.get();
    for (const std::string& name : old.SceneNames()) {
        if (store_->HasScene(name)) continue;
        // The builder reads store_ when it runs, not when it is registered, so it still works
        // after further reloads have replaced the store. The name is captured by value because the
        // old store's list will be gone by then.
        world->scenes().Register(name, [this, world, name](World& w) {
            ProblemList problems;
            problems.SetForwarder([world](const Problem& p) {
                (p.severity == Severity::Error ? world->log().Error(p.Text()) : world->log().Info(p.Text()));
            });
            store_->BuildScene(w, name, problems);
        });
    }
}

std::string PackRun::firstScene() const {
    if (!store_) return "";
    const PackInfo& info = store_->info();
    // The pack's explicit choice wins. Without one, a build list of A, B gives A, and an empty
    // list gives an empty name.
    if (!info.firstScene.empty()) return info.firstScene;
    return info.buildList.empty() ? "" : info.buildList.front();
}

std::vector<std::string> PackRun::FontFolders() const {
    if (!store_) return {};
    return {(store_->root() / "fonts").string()};
}

void PackRun::RegisterGameTypes(TypeRegistry& types) {
    talvo::RegisterGame({.types = &types});
}

namespace {

/// `progress:FLOW_ID:WHAT`: started, finished, right, wrong or mark (new, started, finished).
bool ProgressState(World& world, const std::string& rest, std::string& value, std::string& error) {
    // Splitting at the last colon lets a flow id contain colons: "a:b:right" gives the topic "a:b"
    // and the question "right".
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos) {
        error = "progress:FLOW_ID:WHAT (WHAT is started, finished, right, wrong or mark)";
        return false;
    }
    const std::string topic = rest.substr(0, colon), what = rest.substr(colon + 1);
    ProgressService& progress = world.System<ProgressService>();
    const TopicProgress* found = ProgressBook::Find(progress.Data(), topic);
    // A topic with no entry in the book is answered from a default-made TopicProgress instead of
    // being reported as an error.
    const TopicProgress none;
    const TopicProgress& t = found ? *found : none;
    if (what == "started") {
        value = std::to_string(t.started);
    } else if (what == "finished") {
        value = std::to_string(t.finished);
    } else if (what == "right") {
        value = std::to_string(ProgressBook::Right(t));
    } else if (what == "wrong") {
        value = std::to_string(ProgressBook::Wrong(t));
    } else if (what == "mark") {
        TopicMark mark = ProgressBook::MarkOf(progress.Data(), topic);
        value = mark == TopicMark::Finished ? "finished" : mark == TopicMark::InProgress ? "started" : "new";
    } else {
        error = what + " (progress gives started, finished, right, wrong or mark)";
        return false;
    }
    return true;
}

}  // namespace

// The hooks keep this object and its world by pointer, so call it after Load and do not use the
// hooks once the run is destroyed. Reload keeps the same world, so hooks set earlier stay valid.
void PackRun::FillGameHooks(ScriptHooks& hooks) {
    // The store of the moment: a reload replaces it.
    hooks.card = [this](const std::string& id, std::string& error) {
        const Record* record = store_->FindRecord(id);
        if (!record) {
            error = "no record with that id";
            return false;
        }
        auto* flow = dynamic_cast<const ScriptableFlow*>(record);
        if (!flow) {
            error = "a record that is not a ScriptableFlow";
            return false;
        }
        if (!GameManager::instance) {
            error = "no GameManager in play";
            return false;
        }
        GameManager::instance->SetupSelectedFlow(flow);
        return true;
    };
    static const std::pair<const char*, int> kChannels[] = {{"music", AudioManager::kBGM},
                                                            {"effects", AudioManager::kSFX},
                                                            {"voice", AudioManager::kVO},
                                                            {"congratulation", AudioManager::kCongratulatory},
                                                            {"instructions", AudioManager::kInstructions}};
    // Returning true means only that the channel name is known and a manager exists; the source
    // handed out may still be null, and each caller decides what that means. The table is static,
    // so the lambda can use it after this method has returned.
    auto source = [](const std::string& channel, AudioSource*& out, std::string& error) {
        for (auto& [name, index] : kChannels) {
            if (channel != name) continue;
            if (!AudioManager::instance) {
                error = "no AudioManager in play";
                return false;
            }
            out = AudioManager::instance->Channel(index);
            return true;
        }
        error = channel + " (the channels are music, effects, voice, congratulation, instructions)";
        return false;
    };
    World* world = world_.get();
    hooks.channel = [source, world](const std::string& channel, ChannelState& state, std::string& error) {
        AudioSource* audio = nullptr;
        if (!source(channel, audio, error)) return false;
        state = {};
        // A channel without a source is reported as silent, with no clips. The volume key below
        // treats the same case as an error.
        if (!audio) return true;
        state.playing = audio->isPlaying();
        double now = world->clock().time();
        for (const AudioVoice& voice : audio->voices())
            if (voice.clip && audio->VoiceSounds(voice, now)) state.clips.push_back(voice.clip->path);
        return true;
    };
    // category, category-index, flow, flow-index, repeats:SCENE, volume:CHANNEL, save,
    // progress:FLOW_ID:WHAT
    hooks.state = [source, world](const std::string& key, std::string& value, std::string& error) {
        // The save, progress and volume keys are answered before the GameManager test, so they
        // work when no GameManager is in play.
        if (key == "save") {
            value = SaveService::Name(world->System<SaveService>().outcome());
            return true;
        }
        if (key.rfind("progress:", 0) == 0) return ProgressState(*world, key.substr(9), value, error);
        if (key.rfind("volume:", 0) == 0) {
            AudioSource* audio = nullptr;
            if (!source(key.substr(7), audio, error)) return false;
            if (!audio) {
                error = "no source on the " + key.substr(7) + " channel";
                return false;
            }
            char buffer[32];
            // The %g format drops trailing zeros, so a script compares against "0.5" or "1", not
            // "0.500000".
            std::snprintf(buffer, sizeof buffer, "%g", audio->volume);
            value = buffer;
            return true;
        }
        GameManager* game = GameManager::instance.get();
        if (!game) {
            error = "no GameManager in play";
            return false;
        }
        if (key == "category") {
            value = game->SelectedCategory();
        } else if (key == "category-index") {
            value = std::to_string(game->SelectedCategoryIndex());
        } else if (key == "flow") {
            // No selected flow is a valid answer, an empty value, so a script can check for it.
            value = game->SelectedFlow() ? game->SelectedFlow()->id : "";
        } else if (key == "flow-index") {
            value = std::to_string(game->CurrentFloxIndex());
        } else if (key.rfind("repeats:", 0) == 0) {
            value = std::to_string(game->RepeatCounterOf(key.substr(8)));
        } else {
            error = key +
                    " (the keys are category, category-index, flow, flow-index, repeats:SCENE, "
                    "volume:CHANNEL, save)";
            return false;
        }
        return true;
    };
}

}  // namespace talvo
