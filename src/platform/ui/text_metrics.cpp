/*
 * Measures text from font advances, without drawing it, and finds the size at which a text fits a
 * box. LoadFonts fills a regular and a bold face; Measure picks one and adds up word widths from
 * Advance, and FitSize repeats Measure at falling sizes. Either face may be null, and with none to
 * use, fixed factors of the font size stand in.
 */
#include "platform/ui/text_metrics.h"

#include "platform/app/log.h"
#include "platform/ui/font_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace talvo {

struct TextMetrics::Face {
    std::unique_ptr<FontFile> file;
};

namespace {

// The code points of a UTF-8 string (bad bytes read as themselves).
std::vector<int> CodePoints(const std::string& s) {
    std::vector<int> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        int cp = n == 1 ? c : c & (0x7F >> n);
        // `n` comes from the lead byte's high bits, and `0x7F >> n` keeps its payload. For E2 82
        // AC, n is 3, the lead gives 2, and two more bytes make it 20AC. The check against
        // s.size() stops a sequence cut off at the end from reading past the string.
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

}  // namespace

TextMetrics::TextMetrics(World& world) : log_(world.log()) {}
// Defined here because the unique_ptr members need Face to be a complete type to delete it.
TextMetrics::~TextMetrics() = default;

namespace {

std::unique_ptr<TextMetrics::Face> ReadFace(const std::string& path, FontReading reading,
                                            std::vector<FontFailure>& errors) {
    // An empty path means there is no such face to read, so it leaves no entry in `errors`.
    if (path.empty()) return nullptr;
    std::string why;
    auto file = FontFile::Read(path, reading, why);
    if (!file) {
        errors.push_back({path, why});
        return nullptr;
    }
    auto face = std::make_unique<TextMetrics::Face>();
    face->file = std::move(file);
    return face;
}

}  // namespace

bool TextMetrics::LoadFonts(const std::string& regularPath, const std::string& boldPath,
                            FontReading reading) {
    errors_.clear();
    regular_ = ReadFace(regularPath, reading, errors_);
    bold_ = ReadFace(boldPath, reading, errors_);
    // A font that does not read is left out (text is measured by estimate), never half used.
    for (const FontFailure& f : errors_)
        log_.Warning("font '" + f.path + "' is left out: " + f.why + " (text is measured without it)");
    return regular_ != nullptr;
}

bool TextMetrics::LoadFontFolder(const std::string& folder, FontReading reading) {
    namespace fs = std::filesystem;
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    std::vector<std::string> files;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        // As the front end finds them: in sub-folders too, any case of extension, no italics.
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
            std::string ext = lower(entry.path().extension().string());
            std::string name = lower(entry.path().filename().string());
            bool italic =
                name.find("italic") != std::string::npos || name.find("oblique") != std::string::npos;
            if (entry.is_regular_file(ec) && (ext == ".ttf" || ext == ".otf") && !italic)
                files.push_back(entry.path().string());
        }
    }
    // Directory iteration has no set order; sorting makes the choice repeatable, since the first
    // file to reach a slot keeps it. With no files found, both paths stay empty and LoadFonts
    // drops the old faces.
    std::sort(files.begin(), files.end());
    std::string regular, bold;
    for (const std::string& f : files) {
        std::string name = lower(fs::path(f).filename().string());
        std::string& slot = name.find("bold") != std::string::npos ? bold : regular;
        if (slot.empty()) slot = f;
    }
    return LoadFonts(regular, bold, reading);
}

bool TextMetrics::HasFont() const {
    return regular_ != nullptr;
}

float TextMetrics::Advance(const Face* face, const std::string& word, float fontSize) const {
    std::vector<int> cps = CodePoints(word);
    if (!face) return static_cast<float>(cps.size()) * 0.55f * fontSize;
    float width = 0;
    // Kerning is left out: it moves a line by a pixel or two, and looking it up is slow.
    for (int cp : cps) width += face->file->Advance(cp) * fontSize;
    return width;
}

Vec2 TextMetrics::Measure(const std::string& text, float fontSize, float wrapWidth, bool bold,
                          int* lines) const {
    const Face* face = bold && bold_ ? bold_.get() : regular_.get();
    float space = Advance(face, " ", fontSize);
    float widest = 0;
    int count = 0;
    // Paragraphs at line breaks, words at spaces, greedily filled up to the wrap width.
    std::size_t start = 0;
    // With `<=`, an empty text still counts one line, and "a\n" counts two.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        float line = 0;
        bool empty = true;
        std::size_t at = 0;
        ++count;
        while (at <= paragraph.size()) {
            std::size_t next = paragraph.find(' ', at);
            if (next == std::string::npos) next = paragraph.size();
            float word = Advance(face, paragraph.substr(at, next - at), fontSize);
            float needed = empty ? word : line + space + word;
            // With a wrap width of 100, a space of 10 and words of 60 and 50, 120 is too wide, so
            // the 50 starts a new line. A line's first word is placed whatever its width and never
            // split, so `widest` can exceed the wrap width.
            if (!empty && wrapWidth > 0 && needed > wrapWidth) {
                widest = std::max(widest, line);
                ++count;
                line = word;
            } else {
                line = needed;
            }
            empty = false;
            at = next + 1;
        }
        widest = std::max(widest, line);
        start = end + 1;
    }
    if (lines) *lines = count;
    float lineHeight = (face ? face->file->LineHeight() : 1.2f) * fontSize;
    return {widest, lineHeight * static_cast<float>(count)};
}

float TextMetrics::FitSize(const std::string& text, float maxSize, float minSize, Vec2 box, bool wrap,
                           bool bold, bool& fits) const {
    // Text::DrawnFontSize passes one size as both limits to test just that size; the loop below
    // then has no step to run.
    minSize = std::min(minSize, maxSize);
    auto fitsAt = [&](float size) {
        Vec2 m = Measure(text, size, wrap ? box.x : 0, bold);
        // Width is checked even when wrapping, because a single long word can still be wider than
        // the box.
        return m.x <= box.x + 0.5f && m.y <= box.y + 0.5f;
    };
    fits = true;
    if (fitsAt(maxSize)) return maxSize;
    // Whole steps down: the label's size changes in sight of the learner only between texts.
    for (float size = std::floor(maxSize) - 1; size >= minSize; size -= 1)
        if (fitsAt(size)) return size;
    fits = false;
    return minSize;
}

}  // namespace talvo
