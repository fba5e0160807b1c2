/*
 * Formats a float with std::to_chars, which ignores the locale: the decimal mark is a dot.
 */
#include "activities/hands_on/number_text.h"

#include <charconv>

namespace talvo {

std::string NumberText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace talvo
