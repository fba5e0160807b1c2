#include "scripting/pack_run.h"

#include "platform/ui/text_metrics.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "activities/game_types.h"
#include "authoring/content_store.h"
#include "content/content_records.h"
#include "flow/flow_types.h"
#include "flow/game_manager.h"
#include "platform/audio/audio_decoder.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/save/save_service.h"
#include "scripting/script_runner.h"
#include "services/audio_manager.h"
#include "services/service_types.h"

namespace talvo {

PackRun::PackRun() = default;
PackRun::~PackRun() {
    // The world's scenes hold builders that point into the store: the world goes first.
    world_.reset();
    if (!throwawayFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(throwawayFolder_, ec);
    }
}

bool PackRun::Load(const std::string& folder, const PackRunOptions& options, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(folder) / "pack.json", ec)) {
        error = "no content pack at " + folder + " (it has no pack.json)";
        return false;
    }
    records_ = std::make_unique<RecordRegistry>();
    RegisterContentRecords(*records_);
    store_ = std::make_unique<ContentStore>(*records_);
    AssetOptions assets;
    assets.decodeClips = options.decodeAudio;
    store_->Load(folder, assets);

    WorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.terminalLog = options.terminalLog;
    world_ = std::make_unique<World>(worldOptions);
    RegisterGameTypes(world_->types());
    // Labels that shrink to fit measure with the pack's own fonts.
    world_->System<TextMetrics>().LoadFontFolder((fs::path(folder) / "fonts").string());
    const char* named = std::getenv("TALVO_DATA_DIR");
    if (options.saves == SaveFolder::Throwaway && !(named && *named)) {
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

std::string PackRun::firstScene() const {
    if (!store_) return "";
    const PackInfo& info = store_->info();
    if (!info.firstScene.empty()) return info.firstScene;
    return info.buildList.empty() ? "" : info.buildList.front();
}

std::vector<std::string> PackRun::FontFolders() const {
    if (!store_) return {};
    return {(store_->root() / "fonts").string()};
}

void PackRun::RegisterGameTypes(TypeRegistry& types) {
    talvo::RegisterGameTypes(types);
}

void PackRun::FillGameHooks(ScriptHooks& hooks) {
    ContentStore* store = store_.get();
    hooks.card = [store](const std::string& id, std::string& error) {
        const Record* record = store->FindRecord(id);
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
    hooks.channelPlaying = [](const std::string& channel, bool& playing, std::string& error) {
        static const std::pair<const char*, int> channels[] = {
            {"music", AudioManager::kBGM},
            {"effects", AudioManager::kSFX},
            {"voice", AudioManager::kVO},
            {"congratulation", AudioManager::kCongratulatory},
            {"instructions", AudioManager::kInstructions}};
        for (auto& [name, index] : channels) {
            if (channel != name) continue;
            if (!AudioManager::instance) {
                error = "no AudioManager in play";
                return false;
            }
            AudioSource* source = AudioManager::instance->Channel(index);
            playing = source && source->isPlaying();
            return true;
        }
        error = channel + " (the channels are music, effects, voice, congratulation, instructions)";
        return false;
    };
}

}  // namespace talvo
