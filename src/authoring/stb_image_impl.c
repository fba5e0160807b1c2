/* The picture decoder, compiled once. Its symbols stay private to this file (STB_IMAGE_STATIC)
   so another part of the program may carry its own copy; the two wrappers below are the way in. */
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "authoring/stb_image_impl.h"

unsigned char* talvo_image_decode(const unsigned char* bytes, int size, int* width, int* height,
                                  const char** failure) {
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(bytes, size, width, height, &channels, 4);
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
