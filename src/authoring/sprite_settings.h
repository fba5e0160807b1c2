#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/gfx/sprite_border.h"

namespace talvo {

class AssetStore;
class ProblemList;

/// The pack's settings for its pictures, from pack.json's "sprites": each picture's path with
/// how it is drawn when sliced, `{ "images/ui/button.png": { "border": [left, bottom, right, top] } }`
/// in picture pixels.
class SpriteSettings {
  public:
    /// Reads the "sprites" object; each fault is told to `problems` and its entry left out.
    void Read(const nlohmann::json& value, const std::string& file, ProblemList& problems);
    /// Gives each picture its border once the pack's pictures are known. A picture that is not
    /// in the pack is an error; a border with negative sides or sides that leave no centre of the
    /// picture is a warning (it is drawn safely all the same).
    void Apply(AssetStore& assets, ProblemList& problems) const;

  private:
    struct Entry {
        std::string path;
        SpriteBorder border;
        std::string file;
        std::string where;  // the picture's entry
    };
    std::vector<Entry> entries_;
};

}  // namespace talvo
