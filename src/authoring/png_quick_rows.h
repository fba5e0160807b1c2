#pragma once

#include <stddef.h>

/* The common kind of PNG (8-bit RGB or RGBA, not interlaced, no transparent colour) decoded
   through libdeflate, several times faster than libpng's row by row reading through zlib (a
   full-screen backdrop in 1.5 ms rather than 8.5). Every other kind, and a file this path cannot
   read as it is, is left to talvo_png_decode_rows. */
#ifdef __cplusplus
extern "C" {
#endif

/* Decodes the picture, which must be `width` x `height`, as 8-bit pixels of four bytes (RGBA,
   or BGRA when `bgra`), row y at `rows + y * pitch`. 1 when it did; 0 when the file is not of
   this path's kind or does not decode as it stands (rows may then be partly written), or while
   another thread decodes a picture this way (one extra full-size copy at a time), for the
   caller to decode the slow way. */
int talvo_png_quick_decode_rows(const unsigned char* bytes, size_t size, int width, int height,
                                unsigned char* rows, ptrdiff_t pitch, int bgra);

#ifdef __cplusplus
}
#endif
