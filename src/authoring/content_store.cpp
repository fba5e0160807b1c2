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
#include "authoring/scene_builder.h"
#include "authoring/voice_check.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace talvo {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

struct PendingRecordRef {
    FieldRef field;
    std::string id;
    std::string file;
    std::string where;
};

struct PendingAssetUse {
    FieldRef field;
    std::string path;
    std::string file;
    std::string where;
};

/// Records only refer to other records; anything else in one is a fault of the type.
class RecordSink : public ReferenceSink {
  public:
    RecordSink(std::vector<PendingRecordRef>& pending, std::vector<PendingAssetUse>& assets,
               const std::string& file, ProblemList& problems)
        : pending_(pending), assets_(assets), file_(file), problems_(problems) {}

    void AssetUse(FieldRef field, const std::string& path, const std::string& where) override {
        assets_.push_back({field, path, file_, where});
    }

    void RecordRef(FieldRef field, const std::string& id, const std::string& where) override {
        pending_.push_back({field, id, file_, where});
    }
    void NodeRef(FieldRef, const std::string& path, const std::string& where) override {
        problems_.Error(file_, where, "no node paths in a record", JsonFieldReader::Describe(json(path)));
    }
    void Bindings(Event&, const json&, const std::string& where) override {
        problems_.Error(file_, where, "no bindings in a record", "an array");
    }

  private:
    std::vector<PendingRecordRef>& pending_;
    std::vector<PendingAssetUse>& assets_;
    const std::string& file_;
    ProblemList& problems_;
};

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool ReadStringList(const json& value, std::vector<std::string>& out) {
    if (!value.is_array()) return false;
    out.clear();
    for (auto& item : value) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

void ReadPackInfo(PackData& pack, const std::string& file, const std::string& text, ProblemList& problems) {
    json doc;
    if (!ParseJsonText(file, text, doc, problems)) return;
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
        } else {
            problems.Error(file, where, "one of name, version, buildList, firstScene", json(key).dump());
        }
    }
    if (pack.info.name.empty()) problems.Error(file, "/name", "the pack's name", "nothing");
    if (!doc.contains("buildList")) problems.Error(file, "/buildList", "an array of scene names", "nothing");
    if (!doc.contains("firstScene")) problems.Error(file, "/firstScene", "a scene name", "nothing");
}

}  // namespace

ContentStore::ContentStore(const RecordRegistry& records) : data_(std::make_unique<PackData>(records)) {}

ContentStore::~ContentStore() = default;

bool ContentStore::Load(const fs::path& folder, AssetOptions options) {
    // A store holds one pack: loading again starts from nothing.
    data_ = std::make_unique<PackData>(data_->records);
    problems_.Clear();
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code ec;
    auto status = fs::status(folder, ec);
    std::string folderProblem;
    if (ec && status.type() != fs::file_type::not_found)
        folderProblem = PackFileReader::Reason(ec);
    else if (status.type() == fs::file_type::not_found)
        folderProblem = "no such folder";
    else if (status.type() != fs::file_type::directory)
        folderProblem = "a file, not a folder";
    else if (fs::directory_iterator(folder, ec); ec)
        folderProblem = PackFileReader::Reason(ec);
    if (!folderProblem.empty()) {
        problems_.Error(folder.string(), "", "a pack folder", folderProblem);
        data_->root = folder;
        data_->assets = std::make_unique<AssetStore>(folder, std::move(options));
        return false;
    }
    PackFileReader reader(folder);
    std::string packText, why;
    if (reader.Read("pack.json", packText, why))
        files.emplace_back("pack.json", std::move(packText));
    else
        problems_.Error("pack.json", "", "the pack's description file", why);

    for (const char* sub : {"records", "scenes", "templates", "fonts"}) {
        std::vector<PackFileReader::FolderFailure> failures;
        std::vector<std::string> found = reader.List(sub, failures);
        for (auto& failure : failures) {
            problems_.Error(failure.folder, "", "a folder or file of the pack that can be read",
                            failure.reason);
            // What a scene asks for from such a folder is not reported again as missing.
            if (std::string(sub) == "templates") {
                std::string prefix = failure.folder.substr(10);
                if (EndsWith(prefix, ".json")) prefix.resize(prefix.size() - 5);
                data_->unreadableTemplates.push_back(prefix);
            }
        }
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
    data_ = std::make_unique<PackData>(data_->records);
    problems_.Clear();
    LoadFiles(files, folder, std::move(options));
    return !problems_.HasErrors();
}

void ContentStore::LoadFiles(const std::vector<std::pair<std::string, std::string>>& files,
                             const fs::path& folder, AssetOptions options) {
    data_->root = folder;
    data_->assets = std::make_unique<AssetStore>(folder, std::move(options));
    std::vector<PendingRecordRef> pending;
    std::vector<PendingAssetUse> assetUses;
    bool sawPack = false;
    data_->assets->BeginBatch();

    for (auto& [file, text] : files) {
        if (file == "pack.json") {
            sawPack = true;
            ReadPackInfo(*data_, file, text, problems_);
        } else if (file.rfind("records/", 0) == 0) {
            json doc;
            if (!ParseJsonText(file, text, doc, problems_)) continue;
            if (!doc.is_object()) {
                problems_.Error(file, "", "an object with a type and an id", JsonFieldReader::Describe(doc));
                continue;
            }
            auto typeIt = doc.find("type");
            if (typeIt == doc.end() || !typeIt->is_string()) {
                problems_.Error(file, "/type", "the name of a record type",
                                typeIt == doc.end() ? "nothing" : JsonFieldReader::Describe(*typeIt));
                continue;
            }
            const RecordType* type = data_->records.Find(typeIt->get<std::string>());
            if (!type) {
                problems_.Error(file, "/type", "the name of a record type",
                                JsonFieldReader::Describe(*typeIt));
                continue;
            }
            auto idIt = doc.find("id");
            if (idIt == doc.end() || !idIt->is_string() || idIt->get_ref<const std::string&>().empty()) {
                problems_.Error(file, "/id", "the record's id",
                                idIt == doc.end() ? "nothing" : JsonFieldReader::Describe(*idIt));
                continue;
            }
            const std::string& id = idIt->get_ref<const std::string&>();
            if (const Record* other = data_->FindRecord(id)) {
                problems_.Error(file, "/id", "an id no other record has",
                                JsonFieldReader::Describe(*idIt) + " (also in " + data_->FileOf(other) + ")");
                continue;
            }
            auto record = type->create();
            record->id = id;
            Record* raw = record.get();
            data_->byId[id] = raw;
            data_->fileOf[raw] = file;
            data_->owned.push_back(std::move(record));
            RecordSink sink(pending, assetUses, file, problems_);
            JsonFieldReader reader(file, problems_, *data_->assets, data_->records, nullptr, sink);
            auto walk = type->walk;
            reader.ReadObject(doc, [walk, raw](FieldVisitor& v) { walk(*raw, v); }, type->name, "",
                              {"type", "id"});
        } else if (file.rfind("scenes/", 0) == 0 || file.rfind("templates/", 0) == 0) {
            bool scene = file[0] == 's';
            auto doc = std::make_shared<json>();
            std::string stem = file.substr(scene ? 7 : 10);
            if (EndsWith(stem, ".json")) stem.resize(stem.size() - 5);
            if (!ParseJsonText(file, text, *doc, problems_)) {
                if (scene) data_->unreadableScenes.insert(stem);
                continue;
            }
            if (scene) {
                std::string name = stem;
                if (doc->is_object())
                    if (auto it = doc->find("scene"); it != doc->end()) {
                        if (it->is_string())
                            name = it->get<std::string>();
                        else
                            problems_.Error(file, "/scene", "the scene's name",
                                            JsonFieldReader::Describe(*it));
                    }
                if (auto it = data_->scenes.find(name); it != data_->scenes.end()) {
                    problems_.Error(
                        file, "/scene", "a scene name no other file has",
                        JsonFieldReader::Describe(json(name)) + " (also in " + it->second.file + ")");
                    continue;
                }
                data_->scenes[name] = {file, doc};
            } else {
                data_->templates[stem] = {file, doc};
            }
        } else {
            problems_.Warning(file, "", "a file of pack.json, records/, scenes/ or templates/",
                              "another file");
        }
    }

    for (auto& ref : pending) {
        const Record* target = data_->FindRecord(ref.id);
        std::string wanted = JsonFieldReader::RecordTypeName(data_->records, ref.field.ops->targetType);
        if (!target) {
            problems_.Error(ref.file, ref.where, "the id of a " + wanted + " record",
                            JsonFieldReader::Describe(json(ref.id)) + " (no record has this id)");
        } else if (!ref.field.ops->acceptsRecord(target)) {
            const RecordType* actual = data_->records.TypeOf(*target);
            problems_.Error(ref.file, ref.where, "the id of a " + wanted + " record",
                            JsonFieldReader::Describe(json(ref.id)) + ", a " +
                                (actual ? actual->name : std::string("foreign")) + " record");
        } else {
            ref.field.ops->setPtr(ref.field.ptr, const_cast<Record*>(target));
        }
    }

    std::map<std::string, std::string> failed;
    data_->assets->FinishBatch(
        [&](const std::string& path, const std::string& error) { failed[path] = error; });
    for (auto& use : assetUses) {
        auto it = failed.find(use.path);
        if (it == failed.end()) continue;
        use.field.ops->setPtr(use.field.ptr, nullptr);
        problems_.Error(use.file, use.where,
                        use.field.kind == FieldKind::Sprite ? "an image path in the pack or null"
                                                            : "a sound path in the pack or null",
                        JsonFieldReader::Describe(json(use.path)) + " (" + it->second + ")");
    }

    // Pack-wide checks once everything is read.
    if (sawPack) {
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
        if (!data_->info.firstScene.empty() &&
            std::find(list.begin(), list.end(), data_->info.firstScene) == list.end())
            problems_.Error("pack.json", "/firstScene", "a scene of the build list",
                            JsonFieldReader::Describe(json(data_->info.firstScene)));
    }
    std::set<std::string> sceneNames;
    for (auto& [name, doc] : data_->scenes) sceneNames.insert(name);
    for (auto& record : data_->owned)
        CheckRecordRules(*record, data_->FileOf(record.get()), sceneNames, data_->records, problems_);
}

void ContentStore::CheckScenes(World& world) {
    world.SetTemplateSource(
        [this](World& w, const std::string& path) { return BuildTemplate(w, path, problems_); });
    for (auto& [path, doc] : data_->templates) world.FindTemplate(path);
    ContrastCheck contrast(*data_);
    for (auto& [path, doc] : data_->templates) {
        // A copy of its own: the check runs its layout, and its problems were told above.
        ProblemList again;
        if (auto copy = BuildTemplate(world, path, again)) contrast.CheckTemplate(doc.file, *copy, problems_);
    }
    FlowContentCheck flows;
    VoiceCheck voices;
    for (auto& [name, doc] : data_->scenes) {
        auto sceneHolder = world.MakeDetachedNode(name);
        SceneBuilder builder(world, *data_, doc.file, problems_);
        builder.BuildScene(*doc.json, sceneHolder.get());
        flows.AddScene(name, doc.file, *sceneHolder, world.types());
        voices.AddScene(doc.file, *sceneHolder);
        contrast.CheckScene(doc.file, *sceneHolder, problems_);
    }
    world.SetTemplateSource(nullptr);
    flows.Check(*data_, problems_);
    voices.Check(*data_, problems_);
}

void ContentStore::Install(World& world) {
    World* target = &world;
    auto toLog = [target](const Problem& p) {
        (p.severity == Severity::Error ? target->log().Error(p.Text()) : target->log().Info(p.Text()));
    };
    for (auto& [name, doc] : data_->scenes) {
        std::string sceneName = name;
        world.scenes().Register(name, [this, sceneName, toLog](World& w) {
            ProblemList problems;
            problems.SetForwarder(toLog);
            BuildScene(w, sceneName, problems);
        });
    }
    world.scenes().SetBuildList(data_->info.buildList);
    world.SetTemplateSource([this, toLog](World& w, const std::string& path) {
        ProblemList problems;
        problems.SetForwarder(toLog);
        return BuildTemplate(w, path, problems);
    });
}

void ContentStore::BuildScene(World& world, const std::string& name, ProblemList& problems) {
    auto it = data_->scenes.find(name);
    if (it == data_->scenes.end()) return problems.Error("scenes/", "", "a scene named " + name, "none");
    SceneBuilder builder(world, *data_, it->second.file, problems);
    builder.BuildScene(*it->second.json, nullptr);
}

std::unique_ptr<Node> ContentStore::BuildTemplate(World& world, const std::string& path,
                                                  ProblemList& problems) {
    auto it = data_->templates.find(path);
    if (it == data_->templates.end()) return nullptr;
    if (data_->templatesInProgress.count(path)) return nullptr;
    data_->templatesInProgress.insert(path);
    SceneBuilder builder(world, *data_, it->second.file, problems);
    auto root = builder.BuildTemplate(*it->second.json);
    data_->templatesInProgress.erase(path);
    return root;
}

const PackInfo& ContentStore::info() const {
    return data_->info;
}
const fs::path& ContentStore::root() const {
    return data_->root;
}
const Record* ContentStore::FindRecord(const std::string& id) const {
    return data_->FindRecord(id);
}

std::vector<const Record*> ContentStore::Records() const {
    std::vector<const Record*> out;
    for (auto& r : data_->owned) out.push_back(r.get());
    return out;
}

std::string ContentStore::FileOf(const Record& record) const {
    auto it = data_->fileOf.find(&record);
    return it == data_->fileOf.end() ? std::string() : it->second;
}

const Sprite* ContentStore::FindSprite(const std::string& path) const {
    return data_->assets ? data_->assets->FindSprite(path) : nullptr;
}
const AudioClip* ContentStore::FindClip(const std::string& path) const {
    return data_->assets ? data_->assets->FindClip(path) : nullptr;
}
std::size_t ContentStore::SpriteCount() const {
    return data_->assets ? data_->assets->SpriteCount() : 0;
}
std::size_t ContentStore::ClipCount() const {
    return data_->assets ? data_->assets->ClipCount() : 0;
}
const std::vector<std::string>& ContentStore::Fonts() const {
    return data_->fonts;
}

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
