/*
 * Installs a built lesson into a pack folder and takes it out again, with a JSON manifest per
 * lesson as the record of what belongs to it. Write first prepares the edited selection screens in
 * memory through CardScene, then saves the lesson's files, clips, screens and manifest, and last
 * erases what the previous build left over. Remove works from the stored manifest alone. Lessons
 * can share synthesised clips, so both ask ClipsInUse before erasing. The object holds only the
 * pack path; what has to survive between calls is on disk.
 */
#include "lessons/lesson_pack.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace talvo {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// A missing file and an empty one both give "", and callers treat them alike. Binary mode keeps
// line endings as they are, so a text stored in `replaced` is put back unchanged.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks only at the node's own components; a node that merely contains a card further down is not
// one.
bool IsCard(const Json& node) {
    if (!node.contains("components")) return false;
    for (const Json& c : node["components"])
        if (c.value("type", "") == "CardHandler") return true;
    return false;
}

// The scene must already be known to have "nodes": indexing a const Json by a missing key is
// undefined. CardScene checks this before calling.
bool HasComponent(const Json& scene, const std::string& type) {
    std::function<bool(const Json&)> walk = [&](const Json& node) {
        if (node.contains("components"))
            for (const Json& c : node["components"])
                if (c.value("type", "") == type) return true;
        if (node.contains("children"))
            for (const Json& child : node["children"])
                if (walk(child)) return true;
        return false;
    };
    for (const Json& top : scene["nodes"])
        if (walk(top)) return true;
    return false;
}

// Returns the parent of the first card found, as a pointer into `scene`, so it holds only while
// the nodes around it stay in place. A node's direct children are tested before going deeper. A
// card that is itself a top node is not found, since it has no parent node to insert into.
Json* FindCanvasWithCards(Json& scene) {
    std::function<Json*(Json&)> walk = [&](Json& node) -> Json* {
        if (node.contains("children")) {
            for (Json& child : node["children"])
                if (IsCard(child)) return &node;
            for (Json& child : node["children"])
                if (Json* found = walk(child)) return found;
        }
        return nullptr;
    };
    for (Json& top : scene["nodes"])
        if (Json* found = walk(top)) return found;
    return nullptr;
}

}  // namespace

// Any category other than "math" and "english" lands on the science screen.
std::string LessonPack::SelectionScene(const std::string& category) {
    if (category == "math") return "scenes/MathSelectionScreen.json";
    if (category == "english") return "scenes/EnglishSelectionScreen.json";
    return "scenes/ScienceSelectionScreen.json";
}

// On false the manifest is left untouched, so a caller that passed a fresh one can go on using it
// as an empty manifest, as Write does.
bool LessonPack::ReadManifest(const std::string& id, LessonManifest& manifest) const {
    std::string text = ReadText(pack_ / ManifestPath(id));
    if (text.empty()) return false;
    Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) return false;
    manifest.id = id;
    manifest.files = json.value("files", std::vector<std::string>{});
    manifest.scene = json.value("scene", "");
    manifest.cardNode = json.value("cardNode", "");
    // Each card is kept as JSON text, which CardScene parses again when it puts the card back.
    if (json.contains("movedCards"))
        for (auto& [name, rect] : json["movedCards"].items()) manifest.movedCards[name] = rect.dump();
    if (json.contains("replaced"))
        for (auto& [path, before] : json["replaced"].items())
            manifest.replaced[path] = before.get<std::string>();
    return true;
}

// A clip shared by two lessons is listed twice; callers collect the result in a set.
std::vector<std::string> LessonPack::ClipsInUse(const std::string& exceptLesson) const {
    std::vector<std::string> clips;
    std::error_code ec;
    // With the error code, a pack without a lessons folder gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(pack_ / "lessons", ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string id = entry.path().stem().string();
        LessonManifest manifest;
        if (id == exceptLesson || !ReadManifest(id, manifest)) continue;
        for (const std::string& file : manifest.files)
            if (file.rfind("audio/", 0) == 0) clips.push_back(file);
    }
    return clips;
}

// Works in three ways: `lesson` alone adds a card, `old` alone removes one, and both together
// replace it. At least one must be given, since the screen's file name comes from it. Nothing is
// saved here; the caller gets the new text, and `manifest` receives the screen and, for a lesson,
// the card's node name.
std::string LessonPack::CardScene(const LessonManifest* old, const LessonOutput* lesson,
                                  LessonManifest& manifest) const {
    std::string file = lesson ? SelectionScene(lesson->category) : old->scene;
    std::string text = ReadText(pack_ / file);
    Json scene = Json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (scene.is_discarded() || !scene.contains("nodes"))
        throw std::runtime_error(file + ": expected the category's selection screen, found " +
                                 (text.empty() ? "no such file" : "a file that is not a scene"));
    Json* canvas = FindCanvasWithCards(scene);
    if (!canvas)
        throw std::runtime_error(file +
                                 ": expected topic cards to place the lesson's card beside, found none");
    // The screen lays its cards out itself; without that the new card would lie over another.
    if (lesson && !HasComponent(scene, "TopicPages"))
        throw std::runtime_error(file +
                                 ": expected a TopicPages laying out the topic cards, found none (the "
                                 "lesson's card would lie over another card)");
    Json& children = (*canvas)["children"];

    // Out with the lesson's own card; the cards it moved go back where they were.
    if (old && old->scene == file) {
        // The card is recognised by the node name stored at the last build. Erasing invalidates
        // the iterator, so the loop must stop right there.
        for (auto it = children.begin(); it != children.end(); ++it)
            if (it->value("name", "") == old->cardNode) {
                children.erase(it);
                break;
            }
        for (Json& child : children) {
            auto moved = old->movedCards.find(child.value("name", ""));
            if (moved != old->movedCards.end()) child = Json::parse(moved->second);
        }
    }
    manifest.scene = file;
    if (!lesson) return scene.dump(1) + "\n";

    // Collected only after the old card is out, so that card cannot serve as the template and the
    // index fits the shortened list. With children title, cardA, cardB, footer, lastCard ends at 2
    // and the new card goes in at index 3, before the footer.
    std::vector<Json*> cards;
    std::size_t lastCard = 0;
    for (std::size_t i = 0; i < children.size(); ++i)
        if (IsCard(children[i])) {
            cards.push_back(&children[i]);
            lastCard = i;
        }

    // The new card is a copy of the first one with the lesson's flow, picture, title and voice.
    Json card = *cards.front();
    // A later build or removal finds the card by this name, for example
    // "LessonCard_how_plants_grow".
    manifest.cardNode = "LessonCard_" + lesson->id;
    card["name"] = manifest.cardNode;
    // Only the binding that sets the flow gets a new argument; other click bindings stay as the
    // template card has them.
    for (Json& c : card["components"]) {
        if (c.value("type", "") == "Button" && c.contains("onClick"))
            for (Json& binding : c["onClick"])
                if (binding.value("method", "") == "SetScriptableFlow")
                    binding["arg"] = {{"record", lesson->flowId}};
        if (c.value("type", "") == "SpeakOnFocus") c["clip"] = lesson->cardClip;
    }
    // Only the card's direct children are changed: each image among them gets the picture and each
    // text the title.
    if (card.contains("children"))
        for (Json& child : card["children"])
            for (Json& c : child["components"]) {
                if (c.value("component", "") == "Image" || c.value("type", "") == "Image")
                    c["sprite"] = lesson->cardPicture;
                if (c.value("type", "") == "Text") c["text"] = lesson->title;
            }
    // The screen's TopicPages lays the cards out, the new one among them: no card moves.
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(lastCard + 1), card);
    return scene.dump(1) + "\n";
}

// The temporary file lies beside its target, so the rename stays on one file system and replaces
// the target in one step.
void LessonPack::Save(const std::string& packPath, const std::string& text) const {
    fs::path path = pack_ / packPath;
    fs::create_directories(path.parent_path());
    fs::path temporary = path;
    temporary += ".lesson-tmp";
    {
        // The inner block closes the stream before the rename. A failed flush throws first, which
        // leaves the existing target as it was.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
    }
    fs::rename(temporary, path);
}

void LessonPack::Erase(const std::string& packPath) const {
    // The error code makes a file that is already gone no failure.
    std::error_code ec;
    fs::path path = pack_ / packPath;
    // For "audio/lessons/x.ogg" the loop below tries audio/lessons, then stops at audio, whose
    // parent is the pack. Removing a folder that still has entries fails, which ends the climb.
    fs::remove(path, ec);
    // Folders the lesson made and left empty go too (never the pack's own top folders).
    for (fs::path dir = path.parent_path(); dir != pack_ && dir.parent_path() != pack_;
         dir = dir.parent_path())
        if (!fs::remove(dir, ec)) break;
}

void LessonPack::Write(const LessonOutput& lesson, const std::map<std::string, std::string>& clips) {
    LessonManifest old;
    bool hadOld = ReadManifest(lesson.id, old);
    LessonManifest manifest;
    manifest.id = lesson.id;
    // The scene first: a lesson whose card has no screen writes nothing. A lesson that gives a
    // topic of the pack its content keeps that topic's card, and keeps the flow it rewrites.
    std::string scene;
    if (lesson.takesOver.empty()) {
        scene = CardScene(hadOld && !old.scene.empty() ? &old : nullptr, &lesson, manifest);
    } else {
        // If the last build already replaced this flow, the file now holds the lesson's own text,
        // so the text saved back then is carried over. Reading the file again would lose the
        // pack's original.
        std::string flowFile = "records/" + lesson.takesOver + ".json";
        auto before = old.replaced.find(flowFile);
        manifest.replaced[flowFile] =
            before != old.replaced.end() ? before->second : ReadText(pack_ / flowFile);
    }
    // When a lesson moves from science to math, or now takes over a topic, its old card sits on a
    // screen the call above did not edit. This is worked out before the first Save, so an
    // exception here also leaves the pack unchanged.
    std::string oldScene;
    if (hadOld && !old.scene.empty() && old.scene != manifest.scene) {
        LessonManifest unused;
        oldScene = CardScene(&old, nullptr, unused);
    }

    // A replaced path stays out of `files`: entries in `files` are erased on removal, while
    // replaced ones get their earlier text back.
    for (const auto& [path, text] : lesson.files) {
        Save(path, text);
        if (!manifest.replaced.count(path)) manifest.files.push_back(path);
    }
    for (const auto& [path, bytes] : clips) Save(path, bytes);
    // Taken from `spoken` rather than `clips`, so a clip the caller did not pass still counts as
    // the lesson's. Recorded clips are left out, so this loop never marks them for erasing.
    for (const SpokenText& spoken : lesson.spoken)
        if (!spoken.recorded &&
            std::find(manifest.files.begin(), manifest.files.end(), spoken.clip) == manifest.files.end())
            manifest.files.push_back(spoken.clip);
    if (!manifest.scene.empty()) Save(manifest.scene, scene);
    if (!oldScene.empty()) Save(old.scene, oldScene);
    // Flows the last build replaced and this one does not get their earlier text back.
    for (const auto& [path, before] : old.replaced)
        if (!manifest.replaced.count(path)) Save(path, before);

    Json json;
    json["lesson"] = lesson.id;
    json["files"] = manifest.files;
    json["scene"] = manifest.scene;
    json["cardNode"] = manifest.cardNode;
    // Starts as an object so that an empty map is written as {} and not null.
    Json moved = Json::object();
    for (const auto& [name, rect] : manifest.movedCards) moved[name] = Json::parse(rect);
    json["movedCards"] = moved;
    json["replaced"] = manifest.replaced;
    Save(ManifestPath(lesson.id), json.dump(1) + "\n");

    if (!hadOld) return;
    // An old file stays if this build lists it or another lesson uses it as a clip. This lesson is
    // left out of ClipsInUse because its current files are already in the set.
    std::set<std::string> keep(manifest.files.begin(), manifest.files.end());
    std::vector<std::string> shared = ClipsInUse(lesson.id);
    keep.insert(shared.begin(), shared.end());
    for (const std::string& file : old.files)
        if (!keep.count(file)) Erase(file);
}

bool LessonPack::Remove(const std::string& id) {
    LessonManifest old;
    if (!ReadManifest(id, old)) return false;
    if (!old.scene.empty()) {
        // CardScene fills in a manifest, which a removal has no use for. It runs before Save, so
        // if it throws, nothing has changed yet.
        LessonManifest unused;
        Save(old.scene, CardScene(&old, nullptr, unused));
    }
    for (const auto& [path, before] : old.replaced) Save(path, before);
    std::vector<std::string> shared = ClipsInUse(id);
    std::set<std::string> keep(shared.begin(), shared.end());
    for (const std::string& file : old.files)
        if (!keep.count(file)) Erase(file);
    // The manifest goes last: if an earlier step throws, it is still there and the removal can be
    // run again.
    Erase(ManifestPath(id));
    std::error_code ec;
    // Erase leaves top folders alone, so this one needs its own call.
    fs::remove(pack_ / "lessons", ec);  // only when no lesson is left
    return true;
}

}  // namespace talvo
