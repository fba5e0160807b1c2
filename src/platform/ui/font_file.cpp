#include "platform/ui/font_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace talvo {
namespace {

/// One FreeType library and face, closed together (a library per file: faces of one library
/// must not be opened on two threads at once).
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// FreeType's own error texts, from its error list (its library is built without them).
const char* ErrorText(FT_Error error) {
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) \
    case v:                  \
        return s;
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
    return nullptr;
}

std::string Why(FT_Error error) {
    const char* text = ErrorText(error);
    return text ? std::string(text) : "FreeType error " + std::to_string(error);
}

}  // namespace

std::unique_ptr<FontFile> FontFile::Read(const std::string& path, FontReading reading, std::string& why) {
    auto fail = [&](const std::string& reason) {
        why = reason;
        return nullptr;
    };
    // In one read of its size (a character at a time, a face took milliseconds at start-up).
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("it cannot be read");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return fail("it cannot be read");
    if (size == 0) return fail("the file is empty");
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return fail("it cannot be read");

    FreeTypeFace ft;
    if (FT_Error e = FT_Init_FreeType(&ft.library)) return fail(Why(e));
    if (FT_Error e =
            FT_New_Memory_Face(ft.library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &ft.face))
        return fail(Why(e));
    FT_Face face = ft.face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return fail("it has no scalable outlines");
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return fail("it has no Unicode character map");

    auto font = std::make_unique<FontFile>();
    const float em = static_cast<float>(face->units_per_EM);
    if (face->height > 0) font->lineHeight_ = static_cast<float>(face->height) / em;
    FT_Fixed advance = 0;
    if (FT_Error e = FT_Get_Advance(face, 0, FT_LOAD_NO_SCALE, &advance)) return fail(Why(e));
    font->missingAdvance_ = static_cast<float>(advance) / em;
    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
         code = FT_Get_Next_Char(face, code, &glyph)) {
        if (FT_Error e = FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance))
            return fail("character U+" + std::to_string(code) + ": " + Why(e));
        font->advances_[static_cast<int>(code)] = static_cast<float>(advance) / em;
    }
    if (reading == FontReading::EveryGlyph) {
        // As the renderer loads them: hinted, at a size text is drawn at.
        if (FT_Error e = FT_Set_Pixel_Sizes(face, 0, 40)) return fail(Why(e));
        for (FT_Long g = 0; g < face->num_glyphs; ++g) {
            FT_Error e = FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_DEFAULT);
            if (!e) e = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
            if (e) return fail("glyph " + std::to_string(g) + " does not load: " + Why(e));
        }
    }
    return font;
}

float FontFile::Advance(int codePoint) const {
    auto it = advances_.find(codePoint);
    return it != advances_.end() ? it->second : missingAdvance_;
}

}  // namespace talvo
