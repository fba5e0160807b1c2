/*
 * Takes picture borders from the "/sprites" object of a JSON file and later sets them on the
 * sprites in the asset store. Read checks the JSON and appends the entries that pass; Apply then
 * goes through what has been collected, so it has to come after. Each entry carries its file and
 * JSON pointer, which lets Apply report a problem at the right place when the JSON is no longer at
 * hand. A fault in one picture is reported and the rest still go through.
 */
#include "authoring/sprite_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "authoring/asset_store.h"
#include "authoring/json_field_reader.h"
#include "authoring/problem_list.h"

namespace talvo {

using json = nlohmann::json;

namespace {

// `out` is written only once all four sides have passed, so a false return leaves it as it was.
bool ReadBorder(const json& value, SpriteBorder& out) {
    if (!value.is_array() || value.size() != 4) return false;
    int sides[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const json& side = value[i];
        double n = 0;
        // is_number_integer is true for unsigned values too, and reading one above the signed
        // 64-bit range as signed would turn it negative. For floats, infinity equals its own
        // floor, so it needs the separate finite test; 2.5 is refused.
        if (side.is_number_integer())
            n = side.is_number_unsigned() ? static_cast<double>(side.get<std::uint64_t>())
                                          : static_cast<double>(side.get<std::int64_t>());
        else if (side.is_number_float() && std::isfinite(side.get<double>()) &&
                 side.get<double>() == std::floor(side.get<double>()))
            n = side.get<double>();  // 3.0 is a whole number, as elsewhere in the pack
        else
            return false;
        // Far past any picture's size: kept in range and told as too large below.
        sides[i] = static_cast<int>(std::clamp(n, -1073741824.0, 1073741824.0));
    }
    out = {sides[0], sides[1], sides[2], sides[3]};
    return true;
}

}  // namespace

void SpriteSettings::Read(const json& value, const std::string& file, ProblemList& problems) {
    const json::json_pointer base("/sprites");
    if (!value.is_object())
        return problems.Error(file, base.to_string(), "an object of picture paths and their settings",
                              JsonFieldReader::Describe(value));
    for (auto& [path, settings] : value.items()) {
        // Appending the path as one token escapes its slashes: "ui/box.png" is reported as
        // "/sprites/ui~1box.png".
        json::json_pointer at = base / path;
        std::string why;
        if (!AssetStore::IsPlainPackPath(path, why)) {
            problems.Error(file, at.to_string(), "an image path in the pack",
                           JsonFieldReader::Describe(json(path)) + " (" + why + ")");
            continue;
        }
        if (!settings.is_object()) {
            problems.Error(file, at.to_string(), "an object with the picture's border",
                           JsonFieldReader::Describe(settings));
            continue;
        }
        // Settings without a "border" key pass as well, and keep the border made here.
        Entry entry{path, {}, file, at.to_string()};
        // A flag instead of an early exit, so every fault in one picture's settings is reported:
        // {"border": [1, 2], "size": 3} gives two errors and no entry.
        bool ok = true;
        for (auto& [key, field] : settings.items()) {
            if (key != "border") {
                problems.Error(file, (at / key).to_string(), "border", json(key).dump());
                ok = false;
            } else if (!ReadBorder(field, entry.border)) {
                problems.Error(file, (at / "border").to_string(),
                               "four whole numbers of pixels: left, bottom, right, top",
                               JsonFieldReader::Describe(field));
                ok = false;
            }
        }
        if (ok) entries_.push_back(std::move(entry));
    }
}

// Entries are applied in the order they were read and are kept afterwards.
void SpriteSettings::Apply(AssetStore& assets, ProblemList& problems) const {
    for (const Entry& e : entries_) {
        std::string error;
        // The sprite comes back from this call because its width and height are needed for the
        // size check below.
        const Sprite* sprite = assets.SetSpriteBorder(e.path, e.border, error);
        if (!sprite) {
            problems.Error(e.file, e.where, "an image path in the pack",
                           JsonFieldReader::Describe(json(e.path)) + " (" + error + ")");
            continue;
        }
        const SpriteBorder& b = e.border;
        std::string shown = "[" + std::to_string(b.left) + ", " + std::to_string(b.bottom) + ", " +
                            std::to_string(b.right) + ", " + std::to_string(b.top) + "]";
        // The border has already been handed over by now, so these checks only warn. One border
        // can draw both warnings: [-4, 0, 200, 0] on a picture 100 wide has a negative side and
        // leaves no centre.
        if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0)
            problems.Warning(e.file, e.where + "/border",
                             "a border of no negative sides (they are drawn as 0)", shown);
        if (std::max(0, b.left) + std::max(0, b.right) >= sprite->width ||
            std::max(0, b.bottom) + std::max(0, b.top) >= sprite->height)
            problems.Warning(e.file, e.where + "/border",
                             "a border that leaves a centre of the " + std::to_string(sprite->width) + " x " +
                                 std::to_string(sprite->height) + " picture (it is shrunk to fit)",
                             shown);
    }
}

}  // namespace talvo
