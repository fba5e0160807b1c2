/*
 * Checks UTF-8 by decoding one character at a time, and shortens text without splitting a
 * character. Both functions work on raw bytes and keep no state.
 */
#include "platform/core/utf8.h"

namespace talvo {

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t length;
        char32_t code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length, so entries 0 and 1 are fillers. The bytes C0 80 decode to 0, below
        // the 0x80 a two-byte form must reach, and are refused.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::size_t Utf8Prefix(std::string_view text, std::size_t bytes) {
    // Past this return text[bytes] is in range. For 61 E2 82 AC and a limit of 3, the cut steps
    // back from 3 to 1.
    if (bytes >= text.size()) return text.size();
    // Back off continuation bytes so a character is never cut.
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return bytes;
}

}  // namespace talvo
