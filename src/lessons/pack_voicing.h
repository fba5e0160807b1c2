#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "authoring/spoken_fields.h"
#include "lessons/clip_maker.h"

namespace talvo {

/// Gives the silent texts of any pack's records a synthesised clip: finds them, then names the
/// made clips in the record files.
class PackVoicing {
  public:
    PackVoicing(std::filesystem::path pack, std::string voice);

    /// The texts to speak, each with the clip it gets.
    std::vector<ClipMaker::Wanted> Silent() const;
    /// Writes the clips and names them in their records; returns how many records changed.
    int Write(const std::map<std::string, std::string>& clips) const;

  private:
    std::filesystem::path pack_;
    std::string voice_;
    std::vector<SpokenFields::Silent> silent_;
};

}  // namespace talvo
