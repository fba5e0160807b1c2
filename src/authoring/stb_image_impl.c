/* The picture decoder, compiled once. Its symbols stay private to this file (STB_IMAGE_STATIC)
   so another part of the program may carry its own copy; the two wrappers below are the way in. */
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "authoring/stb_image_impl.h"

#include <string.h>

/* 0 when a PNG chunk claims more bytes than the file holds. The decoder grows its buffer for a
   chunk's claimed length before reading it, so a file of a hundred bytes would have it ask for
   gigabytes. */
static int png_chunks_fit(const unsigned char* bytes, int size) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    long long pos = 8;
    if (size < 8 || memcmp(bytes, signature, 8) != 0) return 1; /* not a PNG: not this check's */
    while (pos + 12 <= size) {
        const unsigned char* p = bytes + pos;
        long long length = (long long)p[0] << 24 | (long long)p[1] << 16 | (long long)p[2] << 8 | p[3];
        if (length > size - pos - 12) return 0;
        if (memcmp(p + 4, "IEND", 4) == 0) return 1;
        pos += 12 + length;
    }
    return 1; /* cut short before its end: the decoder says so */
}

unsigned char* talvo_image_decode(const unsigned char* bytes, int size, int* width, int* height,
                                  const char** failure) {
    int channels = 0;
    unsigned char* pixels;
    if (!png_chunks_fit(bytes, size)) {
        if (failure) *failure = "a PNG chunk claims more bytes than the file holds";
        return NULL;
    }
    pixels = stbi_load_from_memory(bytes, size, width, height, &channels, 4);
    if (!pixels && failure) *failure = stbi_failure_reason();
    return pixels;
}

int talvo_image_info(const unsigned char* bytes, int size, int* width, int* height, const char** failure) {
    int channels = 0;
    int ok = stbi_info_from_memory(bytes, size, width, height, &channels);
    if (!ok && failure) *failure = stbi_failure_reason();
    return ok;
}

void talvo_image_free(unsigned char* pixels) {
    stbi_image_free(pixels);
}
