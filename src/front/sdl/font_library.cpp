#include "front/sdl/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/ui/font_file.h"

#include <algorithm>
#include <filesystem>

namespace talvo {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The .ttf/.otf files of a folder, sorted so the choice does not depend on the file system.
std::vector<std::string> FontFiles(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    for (auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        std::string ext = Lower(entry.path().extension().string());
        if (entry.is_regular_file(ec) && (ext == ".ttf" || ext == ".otf"))
            out.push_back(entry.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool IsBold(const std::string& path) {
    return Lower(fs::path(path).filename().string()).find("bold") != std::string::npos;
}
bool IsItalic(const std::string& path) {
    std::string name = Lower(fs::path(path).filename().string());
    return name.find("italic") != std::string::npos || name.find("oblique") != std::string::npos;
}

// The candidate files in the order they are tried: the folders', then the system's.
std::vector<std::string> Candidates(const std::vector<std::string>& folders) {
    std::vector<std::string> candidates;
    for (auto& folder : folders)
        for (auto& file : FontFiles(folder)) candidates.push_back(file);
    for (const char* system : {"/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
                               "/usr/share/fonts/truetype/andika/Andika-Bold.ttf",
                               "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"})
        candidates.push_back(system);
    return candidates;
}

// A file FreeType cannot make sense of is passed over for the next one (text metrics log it).
bool Usable(const std::string& path) {
    std::string why;
    return FontFile::Read(path, FontReading::Metrics, why) != nullptr;
}

}  // namespace

FontLibrary::~FontLibrary() {
    for (Face_* face : {&regular_, &bold_})
        if (face->font) TTF_CloseFont(face->font);
}

FontLibrary::Files FontLibrary::Choose(const std::vector<std::string>& folders) {
    Files files;
    files.folders = folders;
    for (auto& path : Candidates(folders)) {
        if (IsItalic(path)) continue;
        std::string& slot = IsBold(path) ? files.bold : files.regular;
        if (slot.empty() && Usable(path)) slot = path;
        if (!files.regular.empty() && !files.bold.empty()) break;
    }
    return files;
}

bool FontLibrary::Open(Face_& face, const std::string& path) {
    // Read from the file as glyphs are needed rather than held whole in memory: a face is over
    // half a megabyte, and a screen's text touches a small part of it.
    TTF_Font* font = TTF_OpenFont(path.c_str(), 40);
    if (!font) return false;
    if (face.font) TTF_CloseFont(face.font);
    face.path = path;
    face.font = font;
    face.size = 40;
    return true;
}

bool FontLibrary::OpenChecked(Face_& face, const std::string& path) {
    return Usable(path) && Open(face, path);
}

bool FontLibrary::Open(const Files& files) {
    bool regular = files.regular.empty() || Open(regular_, files.regular);
    bool bold = files.bold.empty() || Open(bold_, files.bold);
    if (regular && bold) return regular_.font || bold_.font;
    // SDL_ttf refused a file FreeType read: every candidate in turn for the face still missing.
    for (auto& path : Candidates(files.folders)) {
        if (IsItalic(path)) continue;
        Face_& target = IsBold(path) ? bold_ : regular_;
        if (!target.font) OpenChecked(target, path);
        if (regular_.font && bold_.font) break;
    }
    return regular_.font || bold_.font;
}

bool FontLibrary::Load(const std::vector<std::string>& folders) {
    return Open(Choose(folders));
}

TTF_Font* FontLibrary::Face(bool bold, int pixelSize) {
    Face_* face = bold && bold_.font ? &bold_ : (regular_.font ? &regular_ : &bold_);
    if (!face->font) return nullptr;
    // Without a bold face the regular one is emboldened.
    int style = bold && face == &regular_ ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (TTF_GetFontStyle(face->font) != style) TTF_SetFontStyle(face->font, style);
    pixelSize = std::max(1, pixelSize);
    if (face->size != pixelSize) {
        TTF_SetFontSize(face->font, pixelSize);
        face->size = pixelSize;
    }
    return face->font;
}

}  // namespace talvo
