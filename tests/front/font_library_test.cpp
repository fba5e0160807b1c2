// The faces are chosen (files read and checked) apart from their opening, so the choice can be
// made while SDL starts; it picks what Load always picked.

#include "front/sdl/font_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "front/sdl/sdl_context.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// Built from the source folder the build passes in, so the tests do not depend on the directory
// they are run from.
const fs::path kFonts = fs::path(TALVO_SOURCE_DIR) / "content/demo/fonts";

// A scratch folder of fonts that lives as long as the object. The process id in its name keeps
// test processes running side by side apart, but two objects in one process would share the
// folder, so only one may exist at a time.
class FontFolder {
  public:
    // Clears the folder first, in case a process with the same id ended without its destructor
    // running.
    FontFolder() : root_(fs::path(testing::TempDir()) / ("fonts_" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~FontFolder() { fs::remove_all(root_); }
    // copy_file throws when the target exists, so each name can be copied to only once per folder.
    void Copy(const fs::path& from, const std::string& name) const { fs::copy_file(from, root_ / name); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(root_ / name, std::ios::binary) << text;
    }
    std::string path(const std::string& name = "") const { return (root_ / name).string(); }

  private:
    fs::path root_;
};

TEST(FontLibrary, ChoosesTheFirstUsableRegularAndBoldFilesSkippingDamagedAndItalicOnes) {
    FontFolder folder;
    // Sorted by name: the damaged file and the italic one come before the good faces.
    folder.Write("A-Regular.ttf", "not a font at all");
    // The contents are the good regular face, so only the file's name can mark it as italic.
    folder.Copy(kFonts / "Andika-Regular.ttf", "B-Italic.ttf");
    folder.Copy(kFonts / "Andika-Regular.ttf", "C-Regular.ttf");
    folder.Write("A-Bold.ttf", "");
    // The only sound bold file; the empty A-Bold.ttf sorts before it and has to be passed over.
    folder.Copy(kFonts / "Andika-Bold.ttf", "D-Bold.ttf");
    // A second sound regular face, so the check below also shows that the earlier name wins.
    folder.Copy(kFonts / "Andika-Regular.ttf", "E-Regular.ttf");

    // No SDL yet: the choice needs none.
    FontLibrary::Files files = FontLibrary::Choose({folder.path()});
    EXPECT_EQ(files.regular, folder.path("C-Regular.ttf"));
    EXPECT_EQ(files.bold, folder.path("D-Bold.ttf"));

    SdlContext sdl{SdlContext::None};
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    FontLibrary opened;
    ASSERT_TRUE(opened.Open(files));
    FontLibrary loaded;
    ASSERT_TRUE(loaded.Load({folder.path()}));
    // Choosing first and opening later must end at the same files as Load does in one go.
    EXPECT_EQ(opened.regularPath(), loaded.regularPath());
    EXPECT_EQ(opened.boldPath(), loaded.boldPath());
    EXPECT_NE(opened.Face(false, 30), nullptr);
    EXPECT_NE(opened.Face(true, 30), nullptr);
}

// The folder holds a regular face only, so the bold one has to come from elsewhere; then the
// regular file is removed as well.
TEST(FontLibrary, AFolderWithoutFontsFallsBackToTheSystemsAndAFileGoneSinceTheChoiceIsReplaced) {
    FontFolder folder;
    folder.Copy(kFonts / "Andika-Regular.ttf", "Pack-Regular.ttf");
    FontLibrary::Files files = FontLibrary::Choose({folder.path()});
    ASSERT_EQ(files.regular, folder.path("Pack-Regular.ttf"));
    EXPECT_NE(files.bold, "") << "a system bold face (the test machine has Andika or DejaVu)";

    // Removed between Choose and Open, so `files` now names a path that no longer exists.
    fs::remove(folder.path("Pack-Regular.ttf"));
    SdlContext sdl{SdlContext::None};
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Open(files)) << "the next candidate is opened";
    // The reported path must be that of the face really opened, not the one chosen earlier.
    EXPECT_NE(fonts.regularPath(), folder.path("Pack-Regular.ttf"));
    EXPECT_NE(fonts.Face(false, 30), nullptr);
}

}  // namespace
}  // namespace talvo
