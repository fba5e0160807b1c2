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

constexpr double kCardPitchX = 450;  // the selection screens' grid: four cards a row, three rows
constexpr int kColumns = 4;
constexpr int kRows = 3;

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

double At(const Json& rect, const char* key, int i, double fallback) {
    if (!rect.contains(key) || !rect[key].is_array() || rect[key].size() <= static_cast<std::size_t>(i))
        return fallback;
    return rect[key][i].get<double>();
}

/// Puts `cards` (in order) on the screen's grid: rows of four from the top row down, the last
/// row centred, as the screens are authored; more than twelve shrink to fit three rows.
void LayOut(std::vector<Json*>& cards, const std::vector<double>& rowYs, double rowPitch) {
    std::size_t n = cards.size();
    int columns = std::max(kColumns, static_cast<int>((n + kRows - 1) / kRows));
    double scale = static_cast<double>(kColumns) / columns;
    for (std::size_t i = 0; i < n; ++i) {
        int row = static_cast<int>(i) / columns;
        int inRow = std::min<int>(columns, static_cast<int>(n) - row * columns);
        int column = static_cast<int>(i) % columns;
        double x = (column - (inRow - 1) / 2.0) * kCardPitchX * scale;
        double y = row < static_cast<int>(rowYs.size()) && scale == 1.0
                       ? rowYs[static_cast<std::size_t>(row)]
                       : rowYs.front() - row * rowPitch * scale;
        Json& rect = (*cards[i])["rect"];
        rect["position"] = {std::round(x), std::round(y)};
        if (scale < 1.0)
            rect["scale"] = {scale, scale, 1};
        else
            rect.erase("scale");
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
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    manifest.id = id;
    manifest.files = json.value("files", std::vector<std::string>{});
    manifest.scene = json.value("scene", "");
    manifest.cardNode = json.value("cardNode", "");
    if (json.contains("movedCards"))
        for (auto& [name, rect] : json["movedCards"].items()) manifest.movedCards[name] = rect.dump();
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
    Json scene = Json::parse(text, nullptr, false, true);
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
            if (moved != old->movedCards.end()) child["rect"] = Json::parse(moved->second);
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
    std::vector<double> rowYs;
    for (Json* card : cards) {
        double y = At((*card)["rect"], "position", 1, 0);
        if (std::find(rowYs.begin(), rowYs.end(), y) == rowYs.end()) rowYs.push_back(y);
    }
    std::sort(rowYs.rbegin(), rowYs.rend());
    double rowPitch = rowYs.size() > 1 ? rowYs[0] - rowYs[1] : 286;
    while (rowYs.size() < static_cast<std::size_t>(kRows)) rowYs.push_back(rowYs.back() - rowPitch);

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
    for (Json* c : cards) before[c->value("name", "")] = (*c)["rect"].dump();
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(lastCard + 1), card);
    cards.clear();
    for (Json& child : children)
        if (IsCard(child)) cards.push_back(&child);

    // A free place on the grid keeps every other card where it is; a full grid is laid out anew.
    std::vector<std::pair<double, double>> taken;
    for (Json* c : cards)
        if (c->value("name", "") != manifest.cardNode)
            taken.push_back({At((*c)["rect"], "position", 0, 0), At((*c)["rect"], "position", 1, 0)});
    bool placed = false;
    double width = At(card["rect"], "size", 0, 410);
    for (int row = 0; row < kRows && !placed; ++row)
        for (int column = 0; column < kColumns && !placed; ++column) {
            double x = (column - (kColumns - 1) / 2.0) * kCardPitchX,
                   y = rowYs[static_cast<std::size_t>(row)];
            bool free = std::none_of(taken.begin(), taken.end(), [&](const auto& p) {
                return std::abs(p.first - x) < width && std::abs(p.second - y) < rowPitch * 0.8;
            });
            if (!free) continue;
            for (Json* c : cards)
                if (c->value("name", "") == manifest.cardNode) (*c)["rect"]["position"] = {x, y};
            placed = true;
        }
    if (!placed) {
        LayOut(cards, rowYs, rowPitch);
        for (Json* c : cards) {
            std::string name = c->value("name", "");
            auto it = before.find(name);
            if (it != before.end() && (*c)["rect"].dump() != it->second)
                manifest.movedCards[name] = it->second;
        }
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
    // The scene first: a lesson whose card has no screen writes nothing.
    std::string scene = CardScene(hadOld ? &old : nullptr, &lesson, manifest);
    std::string oldScene;
    if (hadOld && old.scene != manifest.scene) {
        LessonManifest unused;
        oldScene = CardScene(&old, nullptr, unused);
    }

    for (const auto& [path, text] : lesson.files) {
        Save(path, text);
        manifest.files.push_back(path);
    }
    for (const auto& [path, bytes] : clips) Save(path, bytes);
    for (const SpokenText& spoken : lesson.spoken)
        if (!spoken.recorded &&
            std::find(manifest.files.begin(), manifest.files.end(), spoken.clip) == manifest.files.end())
            manifest.files.push_back(spoken.clip);
    Save(manifest.scene, scene);
    if (!oldScene.empty()) Save(old.scene, oldScene);

    Json json;
    json["lesson"] = lesson.id;
    json["files"] = manifest.files;
    json["scene"] = manifest.scene;
    json["cardNode"] = manifest.cardNode;
    Json moved = Json::object();
    for (const auto& [name, rect] : manifest.movedCards) moved[name] = Json::parse(rect);
    json["movedCards"] = moved;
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
    LessonManifest unused;
    std::string scene = CardScene(&old, nullptr, unused);
    Save(old.scene, scene);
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
