/*
 * Reads a content pack into one PackData and builds its scenes and templates into a World. Load
 * and LoadTexts clear the store, then go either through LoadFiles, which parses the texts up
 * front, or through LoadIndex, which notes names and leaves Parsed and RecordsOnDemand to read the
 * rest when asked. Install hands the world callbacks that lead back to BuildScene and
 * BuildTemplateToKeep. Prefetch may run ReadAhead on a second thread without locks, so code that
 * touches what that thread fills must call Settle first. Problems gather in problems_, and Tell
 * and Telling also carry those met on demand to the build in progress or the next one.
 */
#include "authoring/content_store.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "authoring/authoring_rules.h"
#include "authoring/contrast_check.h"
#include "authoring/flow_content_check.h"
#include "authoring/json_field_reader.h"
#include "authoring/json_text.h"
#include "authoring/pack_data.h"
#include "authoring/pack_file_reader.h"
#include "authoring/record_loader.h"
#include "authoring/records_on_demand.h"
#include "authoring/scene_builder.h"
#include "authoring/voice_check.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace talvo {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// The size test comes first because the sizes are unsigned: with an s shorter than end, the
// subtraction would wrap round to a huge position.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

/// Lists one of the pack's folders; a folder or file that cannot be read is an error, and what a
/// scene asks for from an unreadable template is not reported again as missing.
std::vector<std::string> ListPackFolder(const PackFileReader& reader, const std::string& sub, PackData& pack,
                                        ProblemList& problems) {
    // A failure doesn't stop the listing: what could be listed is still returned. A failure at
    // "templates/ui" records the prefix "ui", one at "templates/ui/card.json" records "ui/card",
    // and one at "templates" itself records "", since its 9 characters don't pass the 10 of
    // "templates/".
    std::vector<PackFileReader::FolderFailure> failures;
    std::vector<std::string> found = reader.List(sub, failures);
    for (auto& failure : failures) {
        problems.Error(failure.folder, "", "a folder or file of the pack that can be read", failure.reason);
        if (sub == "templates") {
            // "templates" itself (a file, a folder that can't be opened) leaves every template out.
            std::string prefix = failure.folder.size() > 10 ? failure.folder.substr(10) : "";
            if (EndsWith(prefix, ".json")) prefix.resize(prefix.size() - 5);
            pack.unreadableTemplates.push_back(prefix);
        }
    }
    return found;
}

// A value that is no array leaves out untouched, but a wrong item leaves the items before it:
// ["a", 3] returns false with out holding "a". The caller reports the error and goes on with that
// partial list.
bool ReadStringList(const json& value, std::vector<std::string>& out) {
    if (!value.is_array()) return false;
    out.clear();
    for (auto& item : value) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

// Goes on after a wrong field, so one pass reports as many faults as it can. Only a text that
// doesn't parse or a top level that is no object ends it early, and then the missing fields are
// not reported as well.
void ReadPackInfo(PackData& pack, const std::string& file, const std::string& text, ProblemList& problems) {
    json doc;
    // The pack's jsonBudget is also handed to the scene and template parses, so they draw on one
    // budget together and not one for each file.
    if (!ParseJsonText(file, text, doc, problems, &pack.jsonBudget)) return;
    if (!doc.is_object()) return problems.Error(file, "", "an object", JsonFieldReader::Describe(doc));
    for (auto& [key, value] : doc.items()) {
        std::string where = "/" + key;
        if (key == "name" || key == "version" || key == "firstScene") {
            if (!value.is_string()) {
                problems.Error(file, where, "a text", JsonFieldReader::Describe(value));
                continue;
            }
            (key == "name"      ? pack.info.name
             : key == "version" ? pack.info.version
                                : pack.info.firstScene) = value.get<std::string>();
        } else if (key == "buildList") {
            if (!ReadStringList(value, pack.info.buildList))
                problems.Error(file, where, "an array of scene names", JsonFieldReader::Describe(value));
        } else if (key == "sprites") {
            pack.spriteSettings.Read(value, file, problems);
        } else {
            problems.Error(file, where, "one of name, version, buildList, firstScene, sprites",
                           json(key).dump());
        }
    }
    // The name is tested for being empty, which covers a missing key, an empty text and a value of
    // the wrong type. The other two are tested for presence, so an empty build list is accepted. A
    // missing version is not reported.
    if (pack.info.name.empty()) problems.Error(file, "/name", "the pack's name", "nothing");
    if (!doc.contains("buildList")) problems.Error(file, "/buildList", "an array of scene names", "nothing");
    if (!doc.contains("firstScene")) problems.Error(file, "/firstScene", "a scene name", "nothing");
}

}  // namespace

// PackData keeps hold of the registry, and Reset takes it from there for the next pack, so it
// isn't stored in the store itself.
ContentStore::ContentStore(const RecordRegistry& records) : data_(std::make_unique<PackData>(records)) {}

ContentStore::~ContentStore() {
    // Nothing is told any more: the world that would log it may be gone.
    if (readAhead_.joinable()) readAhead_.join();
}

// After the join the thread's writes are visible here, which is why no lock is needed. It is
// const, on mutable members, so that the const accessors can call it. ReadAhead must never reach
// it, as a thread cannot join itself.
void ContentStore::Settle() const {
    if (!readAhead_.joinable()) return;
    readAhead_.join();
    Tell(readAheadProblems_);
    readAheadProblems_.Clear();
}

// Each problem is added twice over: to problems_ for the lasting record, and to either the current
// build's list or untold_, which the next Telling empties.
void ContentStore::Tell(const ProblemList& found) const {
    for (const Problem& p : found.All()) {
        problems_.Add(p);
        (building_ ? *building_ : untold_).Add(p);
    }
}

/// While a scene or template is built, problems met on demand go to its list (and so to the
/// log), with those met since the last build first.
class ContentStore::Telling {
  public:
    // building_ is set before Settle, so problems of a finished read ahead go straight to this
    // list and not through untold_. The untold_ ones are added to the list alone, because Tell put
    // them in problems_ when they were met.
    Telling(const ContentStore& store, ProblemList& problems) : store_(store), previous_(store.building_) {
        store_.building_ = &problems;
        store_.Settle();
        for (const Problem& p : store_.untold_.All()) problems.Add(p);
        store_.untold_.Clear();
    }
    // Builds nest when one template asks for another, so the outer build's list is put back;
    // setting null here would send the rest of the outer build's problems to untold_.
    ~Telling() { store_.building_ = previous_; }
    Telling(const Telling&) = delete;
    Telling& operator=(const Telling&) = delete;

  private:
    const ContentStore& store_;
    ProblemList* previous_;
};

// Settle must come first: assigning to a std::thread that is still joinable ends the program. It
// also makes the state tested on the next line stable. The name is captured by copy, since the
// caller's string may be gone while the thread runs, and an unknown scene is turned away here
// because ReadAhead looks it up with at(), which throws.
void ContentStore::Prefetch(const std::string& name) {
    Settle();
    if (!onDemand_ || onDemand_->AllRead() || !data_->scenes.count(name)) return;
    readAhead_ = std::thread([this, name] { ReadAhead(name, readAheadProblems_); });
}

namespace {

// Takes the values of objects and arrays at any depth but not the keys: {"a": "x", "b": ["y", 3]}
// gives "x" and "y". Nothing here knows which fields hold references, so plain labels are gathered
// too and are sorted out by the caller.
void CollectTexts(const json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        out.push_back(value.get<std::string>());
    } else if (value.is_structured()) {
        for (auto& item : value) CollectTexts(item, out);
    }
}

// The comparison is case-sensitive, so "a.PNG" does not match ".png".
bool HasExtension(const std::string& path, std::initializer_list<const char*> extensions) {
    for (const char* e : extensions)
        if (EndsWith(path, e)) return true;
    return false;
}

}  // namespace

// Runs on the readAhead_ thread. Its problems go to the list it is given and not through Tell,
// which writes lists the main thread uses. The tree that Parsed makes stays with the scene's
// document, so the later build doesn't parse the file again.
void ContentStore::ReadAhead(const std::string& name, ProblemList& problems) {
    // A scene file that doesn't parse is told when it is built, not twice.
    ProblemList unused;
    const json* tree = Parsed(data_->scenes.at(name), unused);
    if (!tree) return;
    std::vector<std::string> texts;
    CollectTexts(*tree, texts);
    std::vector<std::string> ids;
    std::string why;
    // Any text of the scene may be a record id or an asset path. Texts that name a record already
    // held, or that can't be a path inside the pack, are dropped before any file is looked for.
    for (const std::string& text : texts)
        if (!data_->byId.count(text) && AssetStore::IsPlainPackPath(text, why)) ids.push_back(text);
    onDemand_->FetchPresent(ids, problems);
    // The scene's own pictures and sounds: a failure is kept with the asset and told when built.
    for (const std::string& text : ids) {
        if (HasExtension(text, {".png", ".jpg", ".jpeg"}) && !data_->assets->FindSprite(text))
            data_->assets->LoadSprite(text, why);
        else if (HasExtension(text, {".ogg", ".wav"}) && !data_->assets->FindClip(text))
            data_->assets->LoadClip(text, why);
    }
}

// The thread is joined before anything is freed, because it works on data_ and onDemand_. Its
// problems are dropped with the old pack and not told. Pointers to records, sprites or clips of
// the old pack are no longer valid after this.
void ContentStore::Reset() {
    if (readAhead_.joinable()) readAhead_.join();
    // A store holds one pack: loading again starts from nothing.
    onDemand_.reset();
    // The new PackData is built before the assignment frees the old one, so reading data_->records
    // from the old one is sound.
    data_ = std::make_unique<PackData>(data_->records);
    problems_.Clear();
    untold_.Clear();
    readAheadProblems_.Clear();
}

bool ContentStore::Load(const fs::path& folder, AssetOptions options, PackReading reading) {
    Reset();
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code ec;
    auto status = fs::status(folder, ec);
    std::string folderProblem;
    // For a path that doesn't exist, status may set ec as well as return not_found. That case is
    // left to the next branch, which gives the plain "no such folder". The last branch opens the
    // folder, since a folder can exist and still not be listable.
    if (ec && status.type() != fs::file_type::not_found)
        folderProblem = PackFileReader::Reason(ec);
    else if (status.type() == fs::file_type::not_found)
        folderProblem = "no such folder";
    else if (status.type() != fs::file_type::directory)
        folderProblem = "a file, not a folder";
    else if (fs::directory_iterator(folder, ec); ec)
        folderProblem = PackFileReader::Reason(ec);
    // The root and an asset store are set even on failure, so later lookups find an empty pack at
    // that path.
    if (!folderProblem.empty()) {
        problems_.Error(folder.string(), "", "a pack folder", folderProblem);
        data_->root = folder;
        data_->assets = std::make_unique<AssetStore>(folder, std::move(options));
        return false;
    }
    // LoadIndex takes over completely here, so options is moved only once on either path.
    if (reading == PackReading::OnDemand) {
        LoadIndex(folder, std::move(options));
        return !problems_.HasErrors();
    }
    PackFileReader reader(folder);
    std::string packText, why;
    if (reader.Read("pack.json", packText, why))
        files.emplace_back("pack.json", std::move(packText));
    else
        problems_.Error("pack.json", "", "the pack's description file", why);

    // Texts are gathered first and parsed later by LoadFiles, which puts this path and LoadTexts
    // through the same checks. Fonts are only listed by path; their contents are not read here.
    for (const char* sub : {"records", "scenes", "templates", "fonts"}) {
        std::vector<std::string> found = ListPackFolder(reader, sub, *data_, problems_);
        for (auto& rel : found) {
            if (std::string(sub) == "fonts") {
                data_->fonts.push_back(rel);
                continue;
            }
            if (!EndsWith(rel, ".json")) {
                problems_.Warning(rel, "", "only .json files in " + std::string(sub) + "/", "another file");
                continue;
            }
            std::string text;
            if (!reader.Read(rel, text, why)) {
                problems_.Error(rel, "", "a readable file", why);
                continue;
            }
            files.emplace_back(rel, std::move(text));
        }
    }
    LoadFiles(files, folder, std::move(options));
    return !problems_.HasErrors();
}

bool ContentStore::LoadTexts(const std::vector<std::pair<std::string, std::string>>& files,
                             const fs::path& folder, AssetOptions options) {
    Reset();
    LoadFiles(files, folder, std::move(options));
    return !problems_.HasErrors();
}

// Expects a store that Reset has just cleared, with no onDemand_, so that AddScene parses each
// scene in full. Work that needs the complete set waits until after the loop, so pack.json may
// come anywhere in the list.
void ContentStore::LoadFiles(const std::vector<std::pair<std::string, std::string>>& files,
                             const fs::path& folder, AssetOptions options) {
    data_->root = folder;
    data_->assets = std::make_unique<AssetStore>(folder, std::move(options));
    bool sawPack = false;
    RecordLoader records(*data_, problems_);

    for (auto& [file, text] : files) {
        if (file == "pack.json") {
            sawPack = true;
            ReadPackInfo(*data_, file, text, problems_);
        } else if (file.rfind("records/", 0) == 0) {
            records.Read(file, text);
        } else if (file.rfind("scenes/", 0) == 0) {
            AddScene(file, text);
        } else if (file.rfind("templates/", 0) == 0) {
            // The key is the path below templates/ without its ending: "templates/ui/card.json"
            // becomes "ui/card". A template that doesn't parse gets no entry, so HasTemplate is
            // false for it, whereas a pack read on demand keeps the name until a build finds the
            // fault.
            auto doc = std::make_shared<json>();
            std::string stem = file.substr(10);
            if (EndsWith(stem, ".json")) stem.resize(stem.size() - 5);
            if (ParseJsonText(file, text, *doc, problems_, &data_->jsonBudget))
                data_->templates[stem] = {file, doc};
        } else {
            problems_.Warning(file, "", "a file of pack.json, records/, scenes/ or templates/",
                              "another file");
        }
    }
    // Finish runs once the record files have been read, because a record may name another whose
    // file comes later. CheckRules comes last, as it also needs the names of the scenes.
    records.Finish();
    data_->spriteSettings.Apply(*data_->assets, problems_);
    // Without a pack.json the build list is empty because nothing was read, and that has its own
    // error or is the caller's choice of texts.
    if (sawPack) CheckBuildList();
    std::set<std::string> sceneNames;
    for (auto& [name, doc] : data_->scenes) sceneNames.insert(name);
    records.CheckRules(sceneNames);
}

// The file name without "scenes/" (7 characters) and ".json" is the fallback name:
// "scenes/intro.json" is "intro" unless its "scene" field says otherwise.
void ContentStore::AddScene(const std::string& file, const std::string& text) {
    std::string stem = file.substr(7);
    if (EndsWith(stem, ".json")) stem.resize(stem.size() - 5);
    std::string name = stem;
    std::shared_ptr<json> doc;
    // Read for play, only the name is read now (when it comes plainly); the tree when built.
    if (!onDemand_ || FindTopLevelText(text, "scene", name) == TopLevelText::Other) {
        // The name is set back to the stem in case the quick search changed it before giving up.
        // From here the tree is parsed and kept, even when the pack is read on demand.
        name = stem;
        doc = std::make_shared<json>();
        if (!ParseJsonText(file, text, *doc, problems_, &data_->jsonBudget)) {
            // Only the stem is known for a broken file. Keeping it stops CheckBuildList from
            // reporting the same scene a second time as missing.
            data_->unreadableScenes.insert(stem);
            return;
        }
        if (doc->is_object())
            if (auto it = doc->find("scene"); it != doc->end()) {
                if (it->is_string())
                    name = it->get<std::string>();
                else
                    problems_.Error(file, "/scene", "the scene's name", JsonFieldReader::Describe(*it));
            }
    }
    // The first file to claim a name keeps it. If scenes/a.json and scenes/b.json both say
    // "Intro", the error is put on b.json and its content is left out.
    if (auto it = data_->scenes.find(name); it != data_->scenes.end())
        return problems_.Error(file, "/scene", "a scene name no other file has",
                               JsonFieldReader::Describe(json(name)) + " (also in " + it->second.file + ")");
    // doc is null when only the name was read; Parsed takes that as the sign to read the file.
    data_->scenes[name] = {file, doc};
}

// Runs after the scenes are added, as it compares against their names. For the list ["A", "B",
// "A"] the repeat is reported at /buildList/2, the later place, and not at the first "A".
void ContentStore::CheckBuildList() {
    for (std::size_t i = 0; i < data_->info.buildList.size(); ++i) {
        const std::string& name = data_->info.buildList[i];
        std::string where = "/buildList/" + std::to_string(i);
        if (!data_->scenes.count(name) && !data_->unreadableScenes.count(name))
            problems_.Error("pack.json", where, "the name of a scene of scenes/",
                            JsonFieldReader::Describe(json(name)) + " (no such scene)");
        for (std::size_t j = 0; j < i; ++j)
            if (data_->info.buildList[j] == name)
                problems_.Error("pack.json", where, "each scene once in the build list",
                                JsonFieldReader::Describe(json(name)) + " again");
    }
    const auto& list = data_->info.buildList;
    // An absent firstScene was already reported by ReadPackInfo, so an empty one is passed over
    // here.
    if (!data_->info.firstScene.empty() &&
        std::find(list.begin(), list.end(), data_->info.firstScene) == list.end())
        problems_.Error("pack.json", "/firstScene", "a scene of the build list",
                        JsonFieldReader::Describe(json(data_->info.firstScene)));
}

// onDemand_ must be set before the scenes are added, since AddScene chooses its quick name search
// by it. The records folder is not walked here; records come through fetchRecord.
void ContentStore::LoadIndex(const fs::path& folder, AssetOptions options) {
    data_->root = folder;
    data_->assets = std::make_unique<AssetStore>(folder, std::move(options));
    onDemand_ = std::make_unique<RecordsOnDemand>(*data_);
    // Called when a lookup needs a record that isn't read yet. The problems go through Tell, so
    // they reach problems_ and also the log of the build that asked, or of the next one.
    data_->fetchRecord = [this](const std::string& id) {
        ProblemList found;
        const Record* record = onDemand_->Fetch(id, found);
        Tell(found);
        return record;
    };
    PackFileReader reader(folder);
    std::string text, why;
    bool sawPack = reader.Read("pack.json", text, why);
    if (sawPack)
        ReadPackInfo(*data_, "pack.json", text, problems_);
    else
        problems_.Error("pack.json", "", "the pack's description file", why);
    for (const char* sub : {"scenes", "templates", "fonts"}) {
        std::vector<std::string> found = ListPackFolder(reader, sub, *data_, problems_);
        // A template's key drops the 10 characters of "templates/" and the 5 of ".json":
        // "templates/ui/card.json" has 22, and 22 - 15 leaves the 7 of "ui/card". The .json test
        // has to come first for that sum to hold.
        for (auto& rel : found) {
            if (std::string(sub) == "fonts") {
                data_->fonts.push_back(rel);
            } else if (!EndsWith(rel, ".json")) {
                problems_.Warning(rel, "", "only .json files in " + std::string(sub) + "/", "another file");
            } else if (std::string(sub) == "templates") {
                // Read and parsed when first built.
                data_->templates[rel.substr(10, rel.size() - 15)] = {rel, nullptr};
            } else if (reader.Read(rel, text, why)) {
                AddScene(rel, text);
            } else {
                problems_.Error(rel, "", "a readable file", why);
            }
        }
    }
    // The few pictures with settings are opened now (their headers only); the rest as scenes ask.
    data_->spriteSettings.Apply(*data_->assets, problems_);
    if (sawPack) CheckBuildList();
}

// The returned pointer belongs to the document and lasts as long as its entry in data_. It writes
// to the document, so on the main thread a Settle must come before it.
const json* ContentStore::Parsed(PackDocument& doc, ProblemList& problems) {
    if (doc.json) return doc.json.get();
    std::string text, why;
    if (!PackFileReader(data_->root).Read(doc.file, text, why)) {
        problems.Error(doc.file, "", "a readable file", why);
        return nullptr;
    }
    auto parsed = std::make_shared<json>();
    // Not kept when broken: each later use tells the fault again.
    if (!ParseJsonText(doc.file, text, *parsed, problems, &data_->jsonBudget)) return nullptr;
    doc.json = std::move(parsed);
    return doc.json.get();
}

void ContentStore::CheckScenes(World& world) {
    Settle();
    // This source reports straight into problems_, and asking for each template once makes its
    // problems appear there before the scenes are built.
    world.SetTemplateSource(
        [this](World& w, const std::string& path) { return BuildTemplateToKeep(w, path, problems_); });
    for (auto& [path, doc] : data_->templates) world.FindTemplate(path);
    // Flows and voices are collected while the trees exist and judged by Check after the loops,
    // when the templates and scenes have been added.
    ContrastCheck contrast(*data_);
    FlowContentCheck flows;
    for (auto& [path, doc] : data_->templates) {
        if (data_->refusedTemplates.count(path)) continue;
        // A copy of its own: the check runs its layout, and its problems were told above.
        ProblemList again;
        // The list named again is thrown away, so faults the first build reported are not doubled.
        // Templates refused for the node budget are skipped above, as BuildTemplate itself doesn't
        // look at that budget.
        if (auto copy = BuildTemplate(world, path, again)) {
            contrast.CheckTemplate(doc.file, *copy, problems_);
            flows.AddTemplate(*copy);
        }
    }
    VoiceCheck voices;
    for (auto& [name, doc] : data_->scenes) {
        const json* tree = Parsed(doc, problems_);
        if (!tree) continue;
        // The holder frees the scene's tree at the end of each round, so only one scene is held
        // off stage at a time.
        auto sceneHolder = world.MakeDetachedNode(name);
        SceneBuilder builder(world, *data_, doc.file, problems_);
        builder.BuildScene(*tree, sceneHolder.get());
        flows.AddScene(name, doc.file, *sceneHolder, world.types());
        voices.AddScene(doc.file, *sceneHolder);
        contrast.CheckScene(doc.file, *sceneHolder, problems_);
    }
    // The source refers to this store, so it is removed before the world can call it after the
    // check.
    world.SetTemplateSource(nullptr);
    flows.Check(*data_, problems_);
    voices.Check(*data_, problems_);
}

void ContentStore::Install(World& world) {
    Settle();
    World* target = &world;
    // Captures the world's pointer by value, so the copies kept in the callbacks below don't refer
    // to this function's locals. Set as a list's forwarder, it takes problems on to the log.
    auto toLog = [target](const Problem& p) {
        (p.severity == Severity::Error ? target->log().Error(p.Text()) : target->log().Info(p.Text()));
    };
    for (auto& [name, doc] : data_->scenes) {
        std::string sceneName = name;
        // The callback holds the name and this, not the document, so the scene is looked up in
        // data_ at the time it is built.
        world.scenes().Register(name, [this, sceneName, toLog](World& w) {
            ProblemList problems;
            problems.SetForwarder(toLog);
            BuildScene(w, sceneName, problems);
        });
    }
    world.scenes().SetBuildList(data_->info.buildList);
    // The scene a flow goes to next is read while the one before it plays.
    if (onDemand_) world.scenes().SetPrefetcher([this](const std::string& name) { Prefetch(name); });
    world.SetTemplateSource([this, toLog](World& w, const std::string& path) {
        ProblemList problems;
        problems.SetForwarder(toLog);
        return BuildTemplateToKeep(w, path, problems);
    });
}

// Telling comes before the lookup, so waiting problems are told even when the scene isn't found.
// The null holder makes the builder use the scene the world is building, where CheckScenes passes
// a detached node.
void ContentStore::BuildScene(World& world, const std::string& name, ProblemList& problems) {
    Telling telling(*this, problems);
    auto it = data_->scenes.find(name);
    if (it == data_->scenes.end()) return problems.Error("scenes/", "", "a scene named " + name, "none");
    const json* tree = Parsed(it->second, problems);
    if (!tree) return;
    SceneBuilder builder(world, *data_, it->second.file, problems);
    builder.BuildScene(*tree, nullptr);
}

std::unique_ptr<Node> ContentStore::BuildTemplate(World& world, const std::string& path,
                                                  ProblemList& problems) {
    Telling telling(*this, problems);
    auto it = data_->templates.find(path);
    if (it == data_->templates.end()) return nullptr;
    // Stops endless recursion: if "a" uses "b" and "b" uses "a", the inner request for "a" gets
    // null. No problem is added here, so a caller sees the same null as for an unknown path.
    if (data_->templatesInProgress.count(path)) return nullptr;
    const json* tree = Parsed(it->second, problems);
    if (!tree) return nullptr;
    data_->templatesInProgress.insert(path);
    SceneBuilder builder(world, *data_, it->second.file, problems);
    auto root = builder.BuildTemplate(*tree);
    data_->templatesInProgress.erase(path);
    return root;
}

// A null result has two kinds: a refused path is remembered and stays null until the pack is
// loaded again, while a failed build is not remembered, so the next request tries it anew.
std::unique_ptr<Node> ContentStore::BuildTemplateToKeep(World& world, const std::string& path,
                                                        ProblemList& problems) {
    if (data_->refusedTemplates.count(path) || !data_->templates.count(path)) return nullptr;
    const std::string expected = "at most " + std::to_string(PackData::kMaxKeptTemplateNodes) +
                                 " nodes in all the pack's templates together";
    const std::string& file = data_->templates.at(path).file;
    // Once the budget is spent no template is built at all, so the refusals cost nothing.
    if (data_->keptTemplateNodes >= PackData::kMaxKeptTemplateNodes) {
        problems.Error(file, "", expected, "more (the templates kept before this one hold them all)");
        data_->refusedTemplates.insert(path);
        return nullptr;
    }
    auto root = BuildTemplate(world, path, problems);
    if (!root) return nullptr;
    std::size_t count = SceneBuilder::CountNodes(*root);
    // The count is known only after building. With a limit of 100 and 90 nodes kept, a template of
    // 10 fits exactly, while one of 15 would make 105 and is refused. The total is then set to
    // 100, so later new templates are turned away before they are built, even small ones.
    if (data_->keptTemplateNodes + count > PackData::kMaxKeptTemplateNodes) {
        problems.Error(file, "", expected,
                       std::to_string(data_->keptTemplateNodes + count) + " nodes with this one's " +
                           std::to_string(count) + " (it is left out)");
        data_->refusedTemplates.insert(path);
        data_->keptTemplateNodes = PackData::kMaxKeptTemplateNodes;
        return nullptr;
    }
    data_->keptTemplateNodes += count;
    return root;
}

const PackInfo& ContentStore::info() const {
    return data_->info;
}
const fs::path& ContentStore::root() const {
    return data_->root;
}
const Record* ContentStore::FindRecord(const std::string& id) const {
    Settle();
    return data_->FindRecord(id);
}

// The pointers stay owned by data_ and hold until the next load. Reading on demand, this reads the
// remaining record files, so the first call can be slow.
std::vector<const Record*> ContentStore::Records() const {
    std::vector<const Record*> out;
    Settle();
    if (onDemand_) {
        ProblemList found;
        onDemand_->ReadAll(found);
        Tell(found);
    }
    for (auto& r : data_->owned) out.push_back(r.get());
    // Read on demand, the records came in the order they were asked for.
    if (onDemand_)
        std::stable_sort(out.begin(), out.end(), [this](const Record* a, const Record* b) {
            return data_->FileOf(a) < data_->FileOf(b);
        });
    return out;
}

// Looks up by address, not by id, so a copy of a record gives "".
std::string ContentStore::FileOf(const Record& record) const {
    Settle();
    auto it = data_->fileOf.find(&record);
    return it == data_->fileOf.end() ? std::string() : it->second;
}

// Only finds what is already loaded; LoadSprite below is the one that reads a file. The same holds
// for FindClip and LoadClip.
const Sprite* ContentStore::FindSprite(const std::string& path) const {
    Settle();
    return data_->assets ? data_->assets->FindSprite(path) : nullptr;
}
const AudioClip* ContentStore::FindClip(const std::string& path) const {
    Settle();
    return data_->assets ? data_->assets->FindClip(path) : nullptr;
}
// The reason for a failure is dropped here, so the caller learns only that the result is null.
const Sprite* ContentStore::LoadSprite(const std::string& path) {
    Settle();
    std::string error;
    return data_->assets ? data_->assets->LoadSprite(path, error) : nullptr;
}
const AudioClip* ContentStore::LoadClip(const std::string& path) {
    Settle();
    std::string error;
    return data_->assets ? data_->assets->LoadClip(path, error) : nullptr;
}
// Compares addresses, so a record of another store with the same id is not held. It searches byId
// directly because FindRecord could read a file to answer.
bool ContentStore::Holds(const Record& record) const {
    Settle();
    auto it = data_->byId.find(record.id);
    return it != data_->byId.end() && it->second == &record;
}
bool ContentStore::Holds(const Sprite& sprite) const {
    Settle();
    return data_->assets && data_->assets->FindSprite(sprite.path) == &sprite;
}
bool ContentStore::Holds(const AudioClip& clip) const {
    Settle();
    return data_->assets && data_->assets->FindClip(clip.path) == &clip;
}
std::size_t ContentStore::SpriteCount() const {
    Settle();
    return data_->assets ? data_->assets->SpriteCount() : 0;
}
std::size_t ContentStore::ClipCount() const {
    Settle();
    return data_->assets ? data_->assets->ClipCount() : 0;
}
std::vector<std::string> ContentStore::ClipPaths() const {
    Settle();
    return data_->assets ? data_->assets->ClipPaths() : std::vector<std::string>{};
}
const std::vector<std::string>& ContentStore::Fonts() const {
    return data_->fonts;
}

// Needs no Settle, as do the three below: they use only the maps' keys, and Parsed on the other
// thread fills in a document without adding an entry.
std::vector<std::string> ContentStore::SceneNames() const {
    std::vector<std::string> out;
    for (auto& [name, doc] : data_->scenes) out.push_back(name);
    return out;
}

std::vector<std::string> ContentStore::TemplatePaths() const {
    std::vector<std::string> out;
    for (auto& [path, doc] : data_->templates) out.push_back(path);
    return out;
}

bool ContentStore::HasScene(const std::string& name) const {
    return data_->scenes.count(name) > 0;
}
bool ContentStore::HasTemplate(const std::string& path) const {
    return data_->templates.count(path) > 0;
}

}  // namespace talvo
