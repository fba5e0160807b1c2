/*
 * Rewrites the escape pairs in a by-value copy, so the caller's text is left as it was.
 */
#include "activities/kit/string_format_fixer.h"

namespace talvo {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement is not scanned again. `from`
    // must not be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string stringFormatFixer(std::string message) {
    ReplaceAll(message, "\\t", "\t");
    ReplaceAll(message, "\\n", "\n");
    return message;
}

}  // namespace talvo
