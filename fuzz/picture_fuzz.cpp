// libFuzzer target for the picture decoders as the game uses them: the header read (size and
// kind), then a PNG decoded row by row into a buffer of that size, any other picture through
// the general decoder, as a pack's picture is at first use. Nothing may crash, read out of
// range or leak.
//
// Build and run: see fuzz/README.md.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "authoring/png_rows.h"
#include "authoring/stb_image_impl.h"

namespace {
// Fewer pixels than a pack may hold, so each run stays quick; the checks are the same.
constexpr long long kMaxPixels = 1 << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int length = static_cast<int>(size);
    int width = 0, height = 0;
    const char* failure = nullptr;
    if (!talvo_image_info(data, length, &width, &height, &failure)) return 0;
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) return 0;
    if (talvo_png_is_png(data, size)) {
        std::vector<unsigned char> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                        4);
        talvo_png_decode_rows(data, size, width, height, rows.data(), static_cast<std::ptrdiff_t>(width) * 4,
                              data[size - 1] & 1, &failure);
    }
    int w = 0, h = 0;
    if (unsigned char* pixels = talvo_image_decode(data, length, &w, &h, &failure)) {
        // The pixels the header promised are all there.
        volatile unsigned char last =
            pixels[static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 - 1];
        (void)last;
        talvo_image_free(pixels);
    }
    return 0;
}
