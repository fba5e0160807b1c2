#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace talvo {

/// Speaks texts into Ogg clips for a pack, skipping those the pack already has.
class ClipMaker {
  public:
    struct Wanted {
        std::string text;
        std::string clip;  // pack path
    };
    /// The clips (pack path -> bytes) of the wanted ones the pack lacks; false with `error` set
    /// when the synthesiser cannot start or has no such voice.
    static bool Make(const std::vector<Wanted>& wanted, const std::string& voice,
                     const std::filesystem::path& pack, std::map<std::string, std::string>& clips,
                     std::string& error);
};

}  // namespace talvo
