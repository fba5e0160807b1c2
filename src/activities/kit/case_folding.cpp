/*
 * Folds text through utf8proc, with an ASCII-only pass when the library reports an error.
 */
#include "activities/kit/case_folding.h"

#include <utf8proc.h>

#include <cstdlib>

namespace talvo {

std::string CaseFolding::Fold(const std::string& text) {
    utf8proc_uint8_t* folded = nullptr;
    // The size is passed along, so a zero byte inside the text does not end it.
    utf8proc_ssize_t length = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
        &folded, static_cast<utf8proc_option_t>(UTF8PROC_CASEFOLD | UTF8PROC_COMPOSE | UTF8PROC_STABLE));
    if (length < 0) {
        // Not valid UTF-8: fold the ASCII letters only.
        std::string out = text;
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    std::string out(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(length));
    // utf8proc allocates the result with malloc, so it is copied above and then released here.
    std::free(folded);
    return out;
}

}  // namespace talvo
