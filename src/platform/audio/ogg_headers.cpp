#include "platform/audio/ogg_headers.h"

#include <cstring>

namespace talvo {
namespace {

constexpr std::size_t kPageHeader = 27;
constexpr std::uint8_t kFirstPage = 0x02;
constexpr std::uint8_t kLastPage = 0x04;

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

/// A Vorbis header packet starts with its type byte and "vorbis".
bool IsVorbisHeader(const std::uint8_t* p, std::size_t size, std::uint8_t type) {
    return size >= 7 && p[0] == type && std::memcmp(p + 1, "vorbis", 6) == 0;
}

OggHeaders Fail(const char* why) {
    OggHeaders h;
    h.error = why;
    return h;
}

}  // namespace

OggHeaders ReadOggHeaders(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* base = bytes.data();
    const std::size_t size = bytes.size();
    OggHeaders h;
    int packet = 0;         // header packets seen whole or begun (the first three are headers)
    bool inPacket = false;  // the previous page ended inside a packet
    bool lastSeen = false;
    std::uint32_t lo = 0xFFFFFFFF, hi = 0xFFFFFFFF;
    std::size_t pos = 0;
    int pages = 0;
    while (pos + kPageHeader <= size && !lastSeen) {
        const std::uint8_t* page = base + pos;
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) {
            if (pages < 2) return Fail("broken Ogg page in the headers");
            break;  // trailing junk: the pages before it stand
        }
        const std::uint8_t flags = page[5];
        const std::size_t segments = page[26];
        if (pos + kPageHeader + segments > size) break;
        const std::uint8_t* lacing = page + kPageHeader;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += lacing[i];
        const std::size_t bodyAt = pos + kPageHeader + segments;
        if (bodyAt + body > size) break;  // a page cut short counts as missing
        if (pages == 0 && !(flags & kFirstPage)) return Fail("the first Ogg page does not begin a stream");

        // Find where packets begin on this page, to check the three header packets' signatures.
        std::size_t at = bodyAt;
        std::size_t packetStart = at;
        bool continued = inPacket;
        for (std::size_t i = 0; i < segments && packet < 3; ++i) {
            at += lacing[i];
            if (lacing[i] < 255) {
                if (!continued) {
                    static constexpr std::uint8_t kTypes[] = {1, 3, 5};
                    const std::uint8_t* p = base + packetStart;
                    std::size_t n = at - packetStart;
                    if (!IsVorbisHeader(p, n, kTypes[packet])) return Fail("missing Vorbis header packet");
                    if (packet == 0) {
                        if (n < 30) return Fail("Vorbis identification header is cut short");
                        if (U32(p + 7) != 0) return Fail("unknown Vorbis version");
                        h.channels = p[11];
                        std::uint32_t rate = U32(p + 12);
                        if (h.channels < 1 || rate < 1 || rate > 0x7FFFFFFF)
                            return Fail("Ogg Vorbis stream has no channels or no sample rate");
                        h.sampleRate = static_cast<int>(rate);
                    }
                    ++packet;
                }
                continued = false;
                packetStart = at;
            }
        }
        if (packet < 3) {
            // A header packet begun on this page goes on on the next one: check its head now.
            if (segments > 0 && lacing[segments - 1] == 255 && !continued) {
                static constexpr std::uint8_t kTypes[] = {1, 3, 5};
                if (!IsVorbisHeader(base + packetStart, bodyAt + body - packetStart, kTypes[packet]))
                    return Fail("missing Vorbis header packet");
                if (packet == 0) return Fail("Vorbis identification header spans pages");
                ++packet;
            }
        }
        inPacket = segments > 0 && lacing[segments - 1] == 255;
        lo = U32(page + 6);
        hi = U32(page + 10);
        lastSeen = (flags & kLastPage) != 0;
        pos = bodyAt + body;
        ++pages;
    }
    if (packet < 3) return Fail("Ogg Vorbis headers are cut short");
    if (lo == 0xFFFFFFFF && hi == 0xFFFFFFFF) return Fail("Ogg Vorbis stream holds no audio");
    h.frames = hi ? 0xFFFFFFFEu : lo;  // saturate, as the decoder's own length does
    if (h.frames == 0) return Fail("Ogg Vorbis stream holds no audio");
    return h;
}

}  // namespace talvo
