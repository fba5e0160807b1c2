/*
 * Builds throwaway content packs on disk for tests and supplies a sound decoder that needs no real
 * audio. A TempPack starts as a folder with a minimal pack.json; a test adds records and assets to
 * it, then hands it to LoadedPack, which reads the folder once, so writes have to come before
 * that. A failed write throws, which keeps a broken setup from looking like a loader problem.
 */
#include "pack_fixture.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace talvo {

namespace fs = std::filesystem;

void RegisterFixtureTypes(TypeRegistry& types) {
    types.Register<FxLabel>("Label");
    types.Register<FxButton>("TestButton");
    types.Register<FxCounter>("Counter");
    types.Register<FxQuiz>("Quiz");
}

AssetOptions FixtureAssetOptions(bool decodeImages) {
    AssetOptions options;
    options.decodeImages = decodeImages;
    options.decodeClip = [](std::span<const std::uint8_t> bytes, const std::string&, AudioClip& clip,
                            std::string& error) {
        // Only the first three bytes decide, so an empty file still decodes, to a clip of length
        // 0.
        if (bytes.size() >= 3 && bytes[0] == 'b' && bytes[1] == 'a' && bytes[2] == 'd') {
            error = "not a sound";
            return false;
        }
        // One silent sample per input byte: 150 bytes become 150 samples, 1.5 seconds long.
        clip.sampleRate = 100;
        clip.channels = 1;
        clip.SetSamples(std::vector<std::int16_t>(bytes.size(), 0));
        clip.length = static_cast<double>(bytes.size()) / 100.0;
        return true;
    };
    return options;
}

TempPack::TempPack() {
    // Static, so the generator is seeded once and packs alive at the same time draw successive
    // numbers from it.
    static std::mt19937 rng(std::random_device{}());
    root_ = fs::temp_directory_path() / ("talvo_pack_" + std::to_string(rng()));
    fs::create_directories(root_);
    Write("pack.json", R"({"name": "test", "version": "1", "buildList": [], "firstScene": ""})");
}

TempPack::~TempPack() {
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void TempPack::Write(const std::string& relative, const std::string& text) const {
    fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("can't write " + file.string());
}

void TempPack::WritePng(const std::string& relative, int width, int height, std::uint32_t rgba) const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // Red sits in the top byte and alpha in the lowest: 0xff000080 gives 255, 0, 0, 128.
        pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    if (!stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4))
        throw std::runtime_error("can't write " + file.string());
}

// Replaces the pack.json the constructor wrote. The build list is spliced in as raw JSON, such as
// ["S"], while the scene name gets its quotes here and isn't escaped.
void TempPack::WritePackFile(const std::string& buildListJson, const std::string& firstScene) const {
    Write("pack.json", R"({"name": "test", "version": "1", "buildList": )" + buildListJson +
                           R"(, "firstScene": ")" + firstScene + "\"}");
}

std::string Dump(const ProblemList& problems) {
    std::string out;
    for (auto& p : problems.All()) out += p.Text() + "\n";
    return out;
}

}  // namespace talvo
