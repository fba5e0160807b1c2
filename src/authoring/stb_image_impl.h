#pragma once

/* Plain C entry points into the picture decoder (see stb_image_impl.c). */
#ifdef __cplusplus
extern "C" {
#endif

/* RGBA8 pixels (free with talvo_image_free), or null with `failure` set. */
unsigned char* talvo_image_decode(const unsigned char* bytes, int size, int* width, int* height,
                                  const char** failure);
/* Reads the header only: 1 with the size, or 0 with `failure` set. */
int talvo_image_info(const unsigned char* bytes, int size, int* width, int* height, const char** failure);
void talvo_image_free(unsigned char* pixels);

#ifdef __cplusplus
}
#endif
