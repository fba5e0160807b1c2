#include "lessons/lesson_pack.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace talvo {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsCard(const Json& node) {
    if (!node.contains("components")) return false;
    for (const Json& c : node["components"])
        if (c.value("type", "") == "CardHandler") return true;
    return false;
}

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

/// Where each of `n` topic cards goes, as the selection screens are laid out: one row of big
/// cards up to three, then rows of smaller ones that leave the navigation bar free (two rows up
/// to twelve cards, so that a pre-reader still tells the pictures apart).
struct CardPlace {
    double x, y, width, height, pictureY, picture, titleY, titleHeight, fontSize;
};

std::vector<CardPlace> CardPlaces(int n) {
    std::vector<CardPlace> places;
    if (n <= 3) {
        const std::vector<double> xs = n <= 1   ? std::vector<double>{0}
                                       : n == 2 ? std::vector<double>{-330, 330}
                                                : std::vector<double>{-580, 0, 580};
        for (int i = 0; i < n; ++i)
            places.push_back({xs[static_cast<std::size_t>(i)], -60, 500, 640, 90, 400, -220, 170, 48});
        return places;
    }
    const int gap = 24;
    int rows = n <= 12 ? 2 : 3;
    int cols = (n + rows - 1) / rows;
    // From under the navigation bar (y 360) to just above the window's bottom (y -525).
    double w = std::min(500, (1880 - (cols - 1) * gap) / cols);
    double h = std::min(420, (885 - (rows - 1) * gap) / rows);
    double pic = std::min(w - 40, h - 200);
    for (int i = 0; i < n; ++i) {
        int r = i / cols, c = i % cols;
        int inRow = std::min(cols, n - r * cols);
        double x = (c - (inRow - 1) / 2.0) * (w + gap);
        double y = -82 + ((rows - 1) / 2.0 - r) * (h + gap);
        double top = h / 2 - 20 - pic - 8, bottom = -h / 2 + 24;
        // Halves round to even, as the screens' generator rounds them.
        places.push_back({std::nearbyint(x), std::nearbyint(y), w, h, h / 2 - 20 - pic / 2, pic,
                          std::nearbyint((top + bottom) / 2), std::nearbyint(top - bottom), 40});
    }
    return places;
}

void PlaceCard(Json& card, const CardPlace& p) {
    card["rect"]["position"] = {p.x, p.y};
    card["rect"]["size"] = {p.width, p.height};
    if (!card.contains("children")) return;
    for (Json& child : card["children"]) {
        std::string name = child.value("name", "");
        if (name == "Picture") {
            child["rect"]["position"] = {0, p.pictureY};
            child["rect"]["size"] = {p.picture, p.picture};
        } else if (name == "Title") {
            child["rect"]["position"] = {0, p.titleY};
            child["rect"]["size"] = {p.width - 50, p.titleHeight};
            for (Json& c : child["components"])
                if (c.value("type", "") == "Text") c["fontSize"] = p.fontSize;
        }
    }
}

}  // namespace

std::string LessonPack::SelectionScene(const std::string& category) {
    if (category == "math") return "scenes/MathSelectionScreen.json";
    if (category == "english") return "scenes/EnglishSelectionScreen.json";
    return "scenes/ScienceSelectionScreen.json";
}

bool LessonPack::ReadManifest(const std::string& id, LessonManifest& manifest) const {
    std::string text = ReadText(pack_ / ManifestPath(id));
    if (text.empty()) return false;
    Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) return false;
    manifest.id = id;
    manifest.files = json.value("files", std::vector<std::string>{});
    manifest.scene = json.value("scene", "");
    manifest.cardNode = json.value("cardNode", "");
    if (json.contains("movedCards"))
        for (auto& [name, rect] : json["movedCards"].items()) manifest.movedCards[name] = rect.dump();
    if (json.contains("replaced"))
        for (auto& [path, before] : json["replaced"].items())
            manifest.replaced[path] = before.get<std::string>();
    return true;
}

std::vector<std::string> LessonPack::ClipsInUse(const std::string& exceptLesson) const {
    std::vector<std::string> clips;
    std::error_code ec;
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
    Json& children = (*canvas)["children"];

    // Out with the lesson's own card; the cards it moved go back where they were.
    if (old && old->scene == file) {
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

    std::vector<Json*> cards;
    std::size_t lastCard = 0;
    for (std::size_t i = 0; i < children.size(); ++i)
        if (IsCard(children[i])) {
            cards.push_back(&children[i]);
            lastCard = i;
        }

    // The new card is a copy of the first one with the lesson's flow, picture, title and voice.
    Json card = *cards.front();
    manifest.cardNode = "LessonCard_" + lesson->id;
    card["name"] = manifest.cardNode;
    for (Json& c : card["components"]) {
        if (c.value("type", "") == "Button" && c.contains("onClick"))
            for (Json& binding : c["onClick"])
                if (binding.value("method", "") == "SetScriptableFlow")
                    binding["arg"] = {{"record", lesson->flowId}};
        if (c.value("type", "") == "SpeakOnFocus") c["clip"] = lesson->cardClip;
    }
    if (card.contains("children"))
        for (Json& child : card["children"])
            for (Json& c : child["components"]) {
                if (c.value("component", "") == "Image" || c.value("type", "") == "Image")
                    c["sprite"] = lesson->cardPicture;
                if (c.value("type", "") == "Text") c["text"] = lesson->title;
            }
    std::map<std::string, std::string> before;
    for (Json* c : cards) before[c->value("name", "")] = c->dump();
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(lastCard + 1), card);

    // Every card where the screen's layout for one more card puts it; the cards that move are
    // noted so a removal puts them back.
    cards.clear();
    for (Json& child : children)
        if (IsCard(child)) cards.push_back(&child);
    std::vector<CardPlace> places = CardPlaces(static_cast<int>(cards.size()));
    for (std::size_t i = 0; i < cards.size(); ++i) {
        PlaceCard(*cards[i], places[i]);
        std::string name = cards[i]->value("name", "");
        auto it = before.find(name);
        if (it != before.end() && cards[i]->dump() != it->second) manifest.movedCards[name] = it->second;
    }
    return scene.dump(1) + "\n";
}

void LessonPack::Save(const std::string& packPath, const std::string& text) const {
    fs::path path = pack_ / packPath;
    fs::create_directories(path.parent_path());
    fs::path temporary = path;
    temporary += ".lesson-tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
    }
    fs::rename(temporary, path);
}

void LessonPack::Erase(const std::string& packPath) const {
    std::error_code ec;
    fs::path path = pack_ / packPath;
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
        std::string flowFile = "records/" + lesson.takesOver + ".json";
        auto before = old.replaced.find(flowFile);
        manifest.replaced[flowFile] =
            before != old.replaced.end() ? before->second : ReadText(pack_ / flowFile);
    }
    std::string oldScene;
    if (hadOld && !old.scene.empty() && old.scene != manifest.scene) {
        LessonManifest unused;
        oldScene = CardScene(&old, nullptr, unused);
    }

    for (const auto& [path, text] : lesson.files) {
        Save(path, text);
        if (!manifest.replaced.count(path)) manifest.files.push_back(path);
    }
    for (const auto& [path, bytes] : clips) Save(path, bytes);
    for (const SpokenText& spoken : lesson.spoken)
        if (!spoken.recorded &&
            std::find(manifest.files.begin(), manifest.files.end(), spoken.clip) == manifest.files.end())
            manifest.files.push_back(spoken.clip);
    if (!manifest.scene.empty()) Save(manifest.scene, scene);
    if (!oldScene.empty()) Save(old.scene, oldScene);
    for (const auto& [path, before] : old.replaced)
        if (!manifest.replaced.count(path)) Save(path, before);

    Json json;
    json["lesson"] = lesson.id;
    json["files"] = manifest.files;
    json["scene"] = manifest.scene;
    json["cardNode"] = manifest.cardNode;
    Json moved = Json::object();
    for (const auto& [name, rect] : manifest.movedCards) moved[name] = Json::parse(rect);
    json["movedCards"] = moved;
    json["replaced"] = manifest.replaced;
    Save(ManifestPath(lesson.id), json.dump(1) + "\n");

    if (!hadOld) return;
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
        LessonManifest unused;
        Save(old.scene, CardScene(&old, nullptr, unused));
    }
    for (const auto& [path, before] : old.replaced) Save(path, before);
    std::vector<std::string> shared = ClipsInUse(id);
    std::set<std::string> keep(shared.begin(), shared.end());
    for (const std::string& file : old.files)
        if (!keep.count(file)) Erase(file);
    Erase(ManifestPath(id));
    std::error_code ec;
    fs::remove(pack_ / "lessons", ec);  // only when no lesson is left
    return true;
}

}  // namespace talvo
