#include "lessons/clip_name.h"

#include <cstdint>
#include <cstdio>

namespace talvo {

std::string ClipName::For(const std::string& text, const std::string& voice) {
    // FNV-1a over voice, a separator and text: stable across runs and machines.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&](unsigned char c) {
        hash ^= c;
        hash *= 1099511628211ull;
    };
    for (char c : voice) mix(static_cast<unsigned char>(c));
    mix(0);
    for (char c : text) mix(static_cast<unsigned char>(c));
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(kFolder) + "/" + voice + "-" + hex + ".ogg";
}

}  // namespace talvo
