/*
 * Splits text into display lines by measuring pieces with the font. Break cuts at line breaks and
 * hands each paragraph to BreakParagraph, which fills a line word by word and keeps a running
 * width instead of measuring the whole line again.
 */
#include "front/sdl/text_lines.h"

#include <SDL_ttf.h>

namespace talvo {

namespace {

int Width(TTF_Font* font, std::string_view piece) {
    if (piece.empty()) return 0;
    // SDL_ttf needs a terminated string, which a view into a longer text is not. A piece that
    // cannot be measured counts as zero wide.
    std::string text(piece);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

std::size_t CharLength(std::string_view text, std::size_t at) {
    auto c = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the UTF-8 length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is
    // 14, so three. A stray byte counts as one, so the caller's loop moves on.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return at + n <= text.size() ? n : text.size() - at;
}

// Lays one paragraph (no line breaks in it) into `out`.
void BreakParagraph(TTF_Font* font, std::string_view paragraph, int wrapWidth, int spaceWidth,
                    std::vector<std::string>& out) {
    if (wrapWidth <= 0) {
        out.emplace_back(paragraph);
        return;
    }
    std::string line;
    int lineWidth = 0;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t end = paragraph.find(' ', i);
        if (end == std::string_view::npos) end = paragraph.size();
        std::string_view word = paragraph.substr(i, end - i);
        i = end + 1;
        // Neighbouring spaces give empty words, so when wrapping a run of spaces shrinks to one
        // and leading spaces vanish.
        if (word.empty()) continue;
        int wordWidth = Width(font, word);
        int needed = line.empty() ? wordWidth : lineWidth + spaceWidth + wordWidth;
        // With a wrap width of 100, a line of 60 and a space of 5, a word of 30 needs 95 and
        // joins; one of 40 needs 105 and starts a new line.
        if (needed <= wrapWidth) {
            if (!line.empty()) line += ' ';
            line += word;
            lineWidth = needed;
            continue;
        }
        if (!line.empty()) {
            out.push_back(std::move(line));
            line.clear();
            lineWidth = 0;
        }
        if (wordWidth <= wrapWidth) {
            line.assign(word);
            lineWidth = wordWidth;
            continue;
        }
        // A word wider than the line: cut it between characters, each measured once.
        for (std::size_t k = 0; k < word.size();) {
            std::size_t n = CharLength(word, k);
            int w = Width(font, word.substr(k, n));
            // A single character wider than the line is still placed on an empty one, so no empty
            // line is put out for it.
            if (!line.empty() && lineWidth + w > wrapWidth) {
                out.push_back(std::move(line));
                line.clear();
                lineWidth = 0;
            }
            line.append(word.substr(k, n));
            lineWidth += w;
            k += n;
        }
    }
    // An empty paragraph still gives one empty line, which keeps blank lines in the text visible.
    if (!line.empty() || out.empty()) out.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> TextLines::Break(TTF_Font* font, std::string_view text, int wrapWidth) {
    std::vector<std::string> lines;
    int spaceWidth = Width(font, " ");
    std::size_t start = 0;
    // The `<=` lets a text ending in a line break give a last empty line: "a\n" becomes "a" and
    // "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::vector<std::string> paragraph;
        BreakParagraph(font, text.substr(start, end - start), wrapWidth, spaceWidth, paragraph);
        for (auto& line : paragraph) lines.push_back(std::move(line));
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace talvo
