// Fonts are pack files: a cut or altered one is left out with its reason, never read past its end.

#include "platform/ui/font_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/layer/platform_types.h"
#include "platform/ui/text_metrics.h"

namespace talvo {
namespace {

using Bytes = std::vector<char>;
const std::string kRegular = std::string(TALVO_SOURCE_DIR) + "/content/demo/fonts/Andika-Regular.ttf";

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string WriteTemp(const std::string& name, const Bytes& bytes) {
    // Named per process: test processes of other builds may run at the same time.
    std::string path = testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

/// `count` bytes from `from` on flipped at places a seeded draw picks.
Bytes Flipped(Bytes bytes, std::size_t from, int count, unsigned seed) {
    std::mt19937 draw(seed);
    std::uniform_int_distribution<std::size_t> at(from, bytes.size() - 1);
    for (int i = 0; i < count; ++i) bytes[at(draw)] ^= static_cast<char>(0xFF);
    return bytes;
}

TEST(FontFile, DamagedFontsAreLeftOutOrMeasureSafely) {
    const Bytes good = ReadFile(kRegular);
    ASSERT_GT(good.size(), 100000u);
    struct Case {
        std::string what;
        Bytes bytes;
    };
    std::vector<Case> cases = {{"empty", {}}};
    for (std::size_t cut :
         {12u, 200u, 5000u, static_cast<unsigned>(good.size() / 2), static_cast<unsigned>(good.size() - 1)})
        cases.push_back({"cut at " + std::to_string(cut), Bytes(good.begin(), good.begin() + cut)});
    // The table directory (offsets and lengths), then the tables themselves.
    for (unsigned seed = 1; seed <= 6; ++seed)
        cases.push_back({"directory " + std::to_string(seed), Flipped(good, 12, 4, seed)});
    for (unsigned seed = 1; seed <= 6; ++seed)
        cases.push_back({"tables " + std::to_string(seed), Flipped(good, 400, 300, seed)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = WriteTemp("damaged.ttf", c.bytes);
        World world;
        RegisterPlatformTypes(world.types());
        TextMetrics& metrics = world.System<TextMetrics>();
        bool loaded = metrics.LoadFonts(path, "");
        if (!loaded) {
            ASSERT_EQ(metrics.FontErrors().size(), 1u);
            EXPECT_EQ(metrics.FontErrors()[0].path, path);
            EXPECT_FALSE(metrics.FontErrors()[0].why.empty());
        }
        int lines = 0;
        constexpr bool kBold = false;
        Vec2 size = metrics.Measure("Hello w\xC3\xB6rld, \xE2\x82\xAC 12", 40, 120, kBold, &lines);
        EXPECT_TRUE(std::isfinite(size.x) && std::isfinite(size.y));
        EXPECT_GE(lines, 1);
        std::string why;
        FontFile::Read(path, FontReading::EveryGlyph, why);  // loads every glyph: nothing read out of range
        std::filesystem::remove(path);
    }
}

TEST(FontFile, GlyphDamageShowsOnlyWhenEveryGlyphIsLoaded) {
    std::string path = WriteTemp("glyphs.ttf", Flipped(ReadFile(kRegular), 2000, 200, 3));
    std::string why;
    EXPECT_NE(FontFile::Read(path, FontReading::Metrics, why), nullptr) << why;
    EXPECT_EQ(FontFile::Read(path, FontReading::EveryGlyph, why), nullptr);
    EXPECT_NE(why.find("glyph "), std::string::npos) << why;
    std::filesystem::remove(path);

    auto font = FontFile::Read(kRegular, FontReading::EveryGlyph, why);
    ASSERT_NE(font, nullptr) << why;
    EXPECT_GT(font->Advance('W'), font->Advance('i'));
    EXPECT_GT(font->LineHeight(), 1.0f);
}

// A font path that is no file to read (a folder named like a font, one that is gone) is left
// out with its reason, as an empty file is.
TEST(FontFile, APathThatIsNoFileIsLeftOutWithItsReason) {
    const std::string folder = testing::TempDir() + "/" + std::to_string(::getpid()) + "_folder.ttf";
    std::filesystem::create_directories(folder);
    const std::string empty = WriteTemp("empty.ttf", {});
    struct Case {
        std::string path;
        const char* why;
    };
    for (const Case& c : {Case{folder, "it cannot be read"}, Case{folder + "/gone.ttf", "it cannot be read"},
                          Case{empty, "the file is empty"}}) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_EQ(FontFile::Read(c.path, FontReading::Metrics, why), nullptr);
        EXPECT_EQ(why, c.why);
    }
    std::filesystem::remove_all(folder);
    std::filesystem::remove(empty);
}

}  // namespace
}  // namespace talvo
