#include "scripting/pack_run.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <thread>

#include "authoring/content_store.h"
#include "authoring/game_types.h"
#include "content/content_records.h"
#include "flow/flow_types.h"
#include "flow/game_manager.h"
#include "platform/audio/audio_decoder.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "scripting/script_runner.h"
#include "services/audio_manager.h"
#include "services/service_types.h"

namespace talvo {

namespace {

// Every .ogg/.wav below the pack's audio folder, decoded, by pack path ("audio/vo/cat.ogg").
// Files that do not decode are left out: the store decodes them again and reports them.
std::map<std::string, AudioClip> DecodeSoundsInParallel(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    std::error_code ec;
    fs::path root(folder);
    for (auto it = fs::recursive_directory_iterator(root / "audio", ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        std::string ext = it->path().extension().string();
        if (it->is_regular_file(ec) && (ext == ".ogg" || ext == ".wav"))
            paths.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    std::vector<AudioDecodeResult> results(paths.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < paths.size(); i = next++)
            results[i] = DecodeAudioFile((root / paths[i]).string());
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    std::map<std::string, AudioClip> out;
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (results[i]) {
            results[i].clip->path = paths[i];
            out.emplace(paths[i], std::move(*results[i].clip));
        }
    return out;
}

}  // namespace

PackRun::PackRun() = default;
PackRun::~PackRun() {
    // The world's scenes hold builders that point into the store: the world goes first.
    world_.reset();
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
    // Decoding the sounds is most of a pack's load: do it on a few threads up front, then the
    // store takes each clip from here as it meets it.
    auto decoded = std::make_shared<std::map<std::string, AudioClip>>();
    if (options.decodeAudio) {
        *decoded = DecodeSoundsInParallel(folder);
        assets.decodeClip = [decoded](std::span<const std::uint8_t> bytes, const std::string& path,
                                      AudioClip& clip, std::string& why) {
            if (auto it = decoded->find(path); it != decoded->end()) {
                clip = std::move(it->second);
                decoded->erase(it);
                return true;
            }
            AudioDecodeResult result = DecodeAudio(bytes, path);
            if (!result) {
                why = result.error;
                return false;
            }
            clip = std::move(*result.clip);
            return true;
        };
    }
    store_->Load(folder, assets);

    WorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.terminalLog = options.terminalLog;
    world_ = std::make_unique<World>(worldOptions);
    RegisterGameTypes(world_->types());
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
