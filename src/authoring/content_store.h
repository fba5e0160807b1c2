#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "authoring/asset_store.h"
#include "authoring/problem_list.h"
#include "platform/core/record.h"

namespace talvo {

class Node;
class RecordRegistry;
class RecordsOnDemand;
class World;
struct PackData;
struct PackDocument;

/// What pack.json says: the pack's name and version, the scene names in build-index order and
/// the scene to start with.
struct PackInfo {
    std::string name;
    std::string version;
    std::vector<std::string> buildList;
    std::string firstScene;
};

/// How much of a pack Load reads.
enum class PackReading {
    /// Every file at once, with every problem (checking a pack).
    Whole,
    /// pack.json, the scenes' names and the folders' lists at once; a record (with the records,
    /// pictures and sounds it leads to) when it is first asked for, a scene or template file when
    /// it is first built (playing: start-up doesn't grow with the pack).
    OnDemand,
};

/// A content pack read from its folder: the records (owned here for the run), the pictures
/// and sounds, and the parsed scene and template files, which it builds into a World on demand.
///
/// Folder: pack.json, records/**.json (one record each), scenes/*.json, templates/**.json
/// (resource path = file path below templates/ without ".json"), images/, audio/, fonts/.
/// Every problem is collected with its file and JSON pointer; loading never throws.
class ContentStore {
  public:
    /// `records` (usually filled by RegisterGame) must outlive the store.
    explicit ContentStore(const RecordRegistry& records);
    ~ContentStore();
    ContentStore(const ContentStore&) = delete;

    /// Reads the pack at `folder`. Records refer to each other by id, resolved once every record
    /// file is read. False when an error was found; whatever could be read is kept. Read
    /// on demand, problems met later are added to problems() as they are met.
    bool Load(const std::filesystem::path& folder, AssetOptions options = {},
              PackReading reading = PackReading::Whole);
    /// The same from file texts in memory, by pack-relative path ("pack.json",
    /// "records/a.json" ...); assets are looked up under `folder` (tests, the fuzzer).
    bool LoadTexts(const std::vector<std::pair<std::string, std::string>>& files,
                   const std::filesystem::path& folder = {}, AssetOptions options = {});

    /// Builds every scene and template once, off stage in `world` (nothing wakes, nothing stays),
    /// to check types, fields, node and component paths and bindings against world.types(); then
    /// walks the flows to warn about content lists they reach and cannot be served from.
    void CheckScenes(World& world);

    /// Makes the pack's scenes loadable in `world` by name (a builder each), sets the build list
    /// and builds templates on first use. Problems met while building, and those of records
    /// read on demand (by the next build), go to the world's log. The store must outlive the
    /// world's use of them.
    void Install(World& world);

    /// Read on demand: starts reading what scene `name` leads to (its file, the records it names
    /// with what they lead to, its pictures and sounds) on a thread of its own. The store's next
    /// use waits for it to end and adds its problems (the next build tells them); nothing else
    /// changes. Installed as the world's scene prefetcher.
    void Prefetch(const std::string& name);

    /// Builds scene `name` into the scene `world` is building (what the installed builders do).
    void BuildScene(World& world, const std::string& name, ProblemList& problems);
    /// A template as a detached tree, or null when the pack has no such template.
    std::unique_ptr<Node> BuildTemplate(World& world, const std::string& path, ProblemList& problems);
    /// BuildTemplate for the world's cache of templates: the nodes of every template it keeps
    /// count against one budget, and a template past it is refused once, not built again.
    std::unique_ptr<Node> BuildTemplateToKeep(World& world, const std::string& path, ProblemList& problems);

    const ProblemList& problems() const {
        Settle();
        return problems_;
    }
    const PackInfo& info() const;
    const std::filesystem::path& root() const;

    const Record* FindRecord(const std::string& id) const;
    template <class T>
    const T* Find(const std::string& id) const {
        return dynamic_cast<const T*>(FindRecord(id));
    }
    /// Every record (read on demand: all the files are read first), in file order.
    std::vector<const Record*> Records() const;
    /// Every record of type T, in file order (flows for the topic screens, a learner script's answers).
    template <class T>
    std::vector<const T*> RecordsOf() const {
        std::vector<const T*> out;
        for (const Record* r : Records())
            if (auto* t = dynamic_cast<const T*>(r)) out.push_back(t);
        return out;
    }
    /// The pack-relative file a record was read from ("" for unknown records).
    std::string FileOf(const Record& record) const;

    const Sprite* FindSprite(const std::string& path) const;
    const AudioClip* FindClip(const std::string& path) const;
    /// The picture or sound at `path`, loaded now when it was not yet; null when the pack has none.
    const Sprite* LoadSprite(const std::string& path);
    const AudioClip* LoadClip(const std::string& path);
    /// Whether the record, picture or sound is this store's own (nothing is read to tell).
    bool Holds(const Record& record) const;
    bool Holds(const Sprite& sprite) const;
    bool Holds(const AudioClip& clip) const;
    std::size_t SpriteCount() const;
    std::size_t ClipCount() const;
    /// The sounds read so far (read on demand: those of what was built or read ahead).
    std::vector<std::string> ClipPaths() const;
    /// Font files of the pack ("fonts/Andika-Regular.ttf").
    const std::vector<std::string>& Fonts() const;

    std::vector<std::string> SceneNames() const;
    std::vector<std::string> TemplatePaths() const;
    bool HasScene(const std::string& name) const;
    bool HasTemplate(const std::string& path) const;

  private:
    void Reset();
    class Telling;
    /// Waits for a read ahead to end and adds its problems.
    void Settle() const;
    /// Adds problems met on demand, to be told to the log by the build in progress or the next.
    void Tell(const ProblemList& found) const;
    void ReadAhead(const std::string& name, ProblemList& problems);
    void LoadFiles(const std::vector<std::pair<std::string, std::string>>& files,
                   const std::filesystem::path& folder, AssetOptions options);
    void LoadIndex(const std::filesystem::path& folder, AssetOptions options);
    void AddScene(const std::string& file, const std::string& text);
    void CheckBuildList();
    /// The document of a scene or template file, parsed on its first use; null when it can't be.
    const nlohmann::json* Parsed(PackDocument& doc, ProblemList& problems);

    std::unique_ptr<PackData> data_;
    std::unique_ptr<RecordsOnDemand> onDemand_;  // reading on demand; points into data_
    // A read ahead touches nothing the main thread reads before Settle has joined it; its
    // problems wait aside and join problems_ then.
    mutable std::thread readAhead_;
    mutable ProblemList readAheadProblems_;
    mutable ProblemList problems_;
    mutable ProblemList untold_;               // met on demand since the last build
    mutable ProblemList* building_ = nullptr;  // the list of the scene or template being built
};

}  // namespace talvo
