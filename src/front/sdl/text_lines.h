#pragma once

#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace talvo {

/// Breaks a text into the lines it shows in `wrapWidth` pixels (0: only at line breaks), at
/// spaces where it can and inside a word only when the word alone is wider. Each word and each
/// character of an over-wide word is measured once, so the cost grows with the text's length,
/// not its square (the font library's own wrapping re-measures and recurses).
class TextLines {
  public:
    static std::vector<std::string> Break(TTF_Font* font, std::string_view text, int wrapWidth);
};

}  // namespace talvo
