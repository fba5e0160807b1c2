#pragma once

#include <stddef.h>

/* PNG pictures decoded row by row straight into memory the caller owns (a texture's pixels),
   with no full-size buffer of the decoder's own (see png_rows.c). */
#ifdef __cplusplus
extern "C" {
#endif

/* 1 when `bytes` starts like a PNG file. */
int talvo_png_is_png(const unsigned char* bytes, size_t size);

/* Decodes the picture, which must be `width` x `height`, as 8-bit pixels of four bytes (RGBA,
   or BGRA when `bgra`), row y at `rows + y * pitch`. 1 on success; 0 with `failure` set (a
   static text) when the file does not decode or has another size; rows may then be partly
   written. */
int talvo_png_decode_rows(const unsigned char* bytes, size_t size, int width, int height, unsigned char* rows,
                          ptrdiff_t pitch, int bgra, const char** failure);

#ifdef __cplusplus
}
#endif
