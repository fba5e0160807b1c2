#pragma once

#include <string>
#include <vector>

struct _TTF_Font;

namespace talvo {

/// The fonts text is drawn with: a regular and a bold face, read from their files as glyphs are needed. The
/// pack's own fonts come first, then a child-friendly system font (Andika), then DejaVu Sans. Needs TTF_Init
/// to have been called.
class FontLibrary {
  public:
    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The files the faces are opened from: the first regular and the first bold one FreeType
    /// can use (empty when none), the `folders` searched first (a pack's fonts folder).
    struct Files {
        std::vector<std::string> folders;
        std::string regular;
        std::string bold;
    };
    /// Reads the candidates until both faces have a file. Needs no SDL and touches no library
    /// state: it may run on another thread while SDL starts (it reads whole font files).
    static Files Choose(const std::vector<std::string>& folders);

    /// Opens the faces from files Choose found (the next candidates, should SDL_ttf refuse one).
    /// False when no font at all was found (text is then not drawn).
    bool Open(const Files& files);
    /// Choose and Open in one.
    bool Load(const std::vector<std::string>& folders);

    /// The face for `bold`, set to `pixelSize` (null when none was loaded).
    _TTF_Font* Face(bool bold, int pixelSize);

    const std::string& regularPath() const { return regular_.path; }
    const std::string& boldPath() const { return bold_.path; }

  private:
    struct Face_ {
        std::string path;
        _TTF_Font* font = nullptr;
        int size = 0;
    };
    bool Open(Face_& face, const std::string& path);
    bool OpenChecked(Face_& face, const std::string& path);

    Face_ regular_;
    Face_ bold_;
};

}  // namespace talvo
