#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/log.h"

namespace talvo {

class World;
class ContentStore;
class ReloadOverlay;
class RecordRegistry;
class TypeRegistry;
struct ScriptHooks;

/// Where the run's saves (the emergency plan) go.
enum class SaveLocation {
    /// The user's data folder, as the save store finds it.
    User,
    /// A fresh folder removed with the run, unless $TALVO_DATA_DIR names one: a replayed or
    /// headless run never writes over a family's plan.
    Throwaway,
};

struct PackRunOptions {
    std::uint32_t seed = 0;    // 0: seeded from the device
    bool terminalLog = false;  // log lines to standard error
    LogVerbosity terminalVerbosity = LogVerbosity::WarningsAndErrors;
    bool decodeAudio = true;  // false: sounds are only recognised, with no samples
    SaveLocation saves = SaveLocation::User;
};

/// One run of the game on a content pack, headless: the record types, the pack's records,
/// pictures and sounds, a world with the layer's and the game's types and the pack's scenes
/// installed. The program's commands (play, shot, run) and their tests start from here.
class PackRun {
  public:
    PackRun();
    ~PackRun();
    PackRun(const PackRun&) = delete;
    PackRun& operator=(const PackRun&) = delete;

    /// Reads the pack and makes the world. Content problems go to the world's log and the run
    /// goes on; false with `error` only when there is no pack to play (no pack.json, no scenes).
    bool Load(const std::string& folder, const PackRunOptions& options, std::string& error);

    World& world() { return *world_; }
    ContentStore& store() { return *store_; }
    /// The scene the game starts with (the splash).
    std::string firstScene() const;
    /// Makes ready what the first frame would otherwise make on the main thread, for a caller
    /// that loads the pack on a thread of its own while the window opens: the templates of the
    /// services every scene starts are built, and the long sounds read so far (theirs: the
    /// music plays from the first frame) decoded. Nothing else changes: they are what the first
    /// frame would have built and decoded. Call it after Load, before the world is used
    /// elsewhere.
    void PrepareFirstFrame();
    /// Sounds at least this long (in seconds) are decoded by PrepareFirstFrame.
    static constexpr double kLongSound = 2.0;
    /// Folders with the pack's own fonts (searched before the system's).
    std::vector<std::string> FontFolders() const;

    /// Reads the pack again (records, scenes, templates, pictures and clips) and restarts the
    /// scene in play, keeping the flow and its counters. The errors met, in the reading and in
    /// the restarted scene, are shown over the game, which goes on. Returns the reading's errors.
    std::vector<std::string> Reload();
    /// The errors shown over the game since the last reload (none before one).
    const ReloadOverlay* reloadOverlay() const { return overlay_.get(); }
    /// How many readings of the pack are held: the one in force and those a reload replaced
    /// that the world may still point into (freed at a later reload, once a scene has been
    /// built since theirs).
    std::size_t readingsHeld() const { return 1 + retired_.size(); }

    /// Registers the game's component types (a world registers the layer's own).
    static void RegisterGameTypes(TypeRegistry& types);

    /// Sets the script hooks that need the game: `card` and `expect playing`.
    void FillGameHooks(ScriptHooks& hooks);

  private:
    /// One reading of the pack: the record types it was read with, and what it read.
    struct Reading {
        std::unique_ptr<RecordRegistry> records;
        std::unique_ptr<ContentStore> store;
        long scenesBuiltBefore = 0;  // when it was replaced
    };

    void ReadPack();
    /// Frees the replaced readings no scene in play was built from, after pointing what
    /// outlives scenes at the reading in force.
    void ReleaseRetired();
    /// Scenes the replaced reading had and this one lacks are built (as missing) by this one.
    void RouteLostScenes(const ContentStore& old);

    std::string throwawayFolder_;  // made for SaveLocation::Throwaway; removed with the run
    std::unique_ptr<RecordRegistry> records_;
    std::unique_ptr<ContentStore> store_;
    std::unique_ptr<World> world_;
    std::string folder_;
    bool decodeAudio_ = true;
    // Earlier readings of a reloaded pack, while the scene in play (built before the reload)
    // may still point into them.
    std::vector<Reading> retired_;
    long scenesBuilt_ = 0;  // scenes the world has built, counted by its load callback
    std::unique_ptr<ReloadOverlay> overlay_;
};

}  // namespace talvo
