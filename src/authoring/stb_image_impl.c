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
    while (pos + 8 <= size) { /* a chunk's length and type; the decoder reads its data next */
        const unsigned char* p = bytes + pos;
        long long length = (long long)p[0] << 24 | (long long)p[1] << 16 | (long long)p[2] << 8 | p[3];
        if (length > size - pos - 8) return 0;
        if (memcmp(p + 4, "IEND", 4) == 0) return 1;
        pos += 12 + length;
    }
    return 1; /* cut short before its end: the decoder says so */
}

/* The byte at `at`, 0 past the end (as the decoder reads it). */
static unsigned char byte_at(const unsigned char* bytes, long long size, long long at) {
    return at < size ? bytes[at] : 0;
}

/* 0 when a JPEG Huffman table (a DHT segment) lists more than 256 codes. The decoder fills
   fixed arrays of 257 sizes and 256 values from those counts without checking their sum, so
   such a table writes past them. The walk visits the markers as the decoder does: segments by
   their length, and between them entropy-coded bytes up to the next marker. */
static int jpeg_tables_fit(const unsigned char* bytes, long long size) {
    long long pos = 0;
    /* The decoder takes any run of 0xFF bytes before the start marker too. */
    if (size < 2 || bytes[0] != 0xFF) return 1; /* not a JPEG */
    while (pos + 1 < size) {
        unsigned marker = bytes[pos + 1];
        long long length, at, left;
        if (bytes[pos] != 0xFF || marker == 0xFF) {
            ++pos; /* entropy-coded data, or fill bytes before a marker */
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            pos += 2; /* a stuffed byte or a marker without a length */
            continue;
        }
        if (marker == 0xD9) return 1; /* end of image */
        length = (long long)byte_at(bytes, size, pos + 2) << 8 | byte_at(bytes, size, pos + 3);
        if (marker == 0xC4) {
            at = pos + 4;
            left = length - 2;
            while (left > 0) {
                long long codes = 0;
                int i;
                for (i = 1; i <= 16; ++i) codes += byte_at(bytes, size, at + i);
                if (codes > 256) return 0;
                at += 17 + codes;
                left -= 17 + codes;
            }
        }
        pos += 2 + (length < 2 ? 2 : length);
    }
    return 1;
}

static const char* table_problem(const unsigned char* bytes, int size) {
    if (!png_chunks_fit(bytes, size)) return "a PNG chunk claims more bytes than the file holds";
    if (!jpeg_tables_fit(bytes, size)) return "a JPEG Huffman table lists more than 256 codes";
    return NULL;
}

unsigned char* talvo_image_decode(const unsigned char* bytes, int size, int* width, int* height,
                                  const char** failure) {
    int channels = 0;
    unsigned char* pixels;
    const char* problem = table_problem(bytes, size);
    if (problem) {
        if (failure) *failure = problem;
        return NULL;
    }
    pixels = stbi_load_from_memory(bytes, size, width, height, &channels, 4);
    if (!pixels && failure) *failure = stbi_failure_reason();
    return pixels;
}

int talvo_image_info(const unsigned char* bytes, int size, int* width, int* height, const char** failure) {
    int channels = 0;
    int ok;
    /* A PNG's chunks are left to the decode: a picture cut short is told as such there. */
    if (!jpeg_tables_fit(bytes, size)) {
        if (failure) *failure = "a JPEG Huffman table lists more than 256 codes";
        return 0;
    }
    ok = stbi_info_from_memory(bytes, size, width, height, &channels);
    if (!ok && failure) *failure = stbi_failure_reason();
    return ok;
}

void talvo_image_free(unsigned char* pixels) {
    stbi_image_free(pixels);
}
