/* libpng reports errors by a long jump: everything that jumps stays in this C file. */
#include "authoring/png_rows.h"

#include "authoring/png_quick_rows.h"

#include <png.h>
#include <setjmp.h>
#include <string.h>

/* Decodes a PNG held in memory into the caller's rows of four bytes a pixel, first by the quick
   path and, when that returns 0, through libpng. A Source goes with the libpng read as its io
   pointer: ReadBytes takes bytes from it, and the first fault met leaves its text there. An error
   jumps back to the setjmp in Decode, which frees libpng's structs and returns 0, and the entry
   point then hands the text to its caller. */
typedef struct {
    const unsigned char* at;
    size_t left;
    const char* failure;
} Source;

static void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    Source* source = (Source*)png_get_io_ptr(png);
    /* png_error does not return, so the copy below runs only when enough bytes are left: 8 asked
       for with 5 left ends the decode here. */
    if (count > source->left) {
        if (!source->failure) source->failure = "a picture cut short (the file ends inside it)";
        png_error(png, "short");
    }
    memcpy(out, source->at, count);
    source->at += count;
    source->left -= count;
}

static void OnError(png_structp png, png_const_charp message) {
    Source* source = (Source*)png_get_io_ptr(png);
    /* libpng's own texts live in its read struct, gone after the jump: keep a fixed one. */
    (void)message;
    /* The source is null until png_set_read_fn has stored it. A text set before the jump, such as
       the one for a short file, is more exact and stays. */
    if (source && !source->failure) source->failure = "a picture that does not decode (damaged PNG data)";
    png_longjmp(png, 1);
}

static void OnWarning(png_structp png, png_const_charp message) {
    (void)png;
    (void)message;
}

int talvo_png_is_png(const unsigned char* bytes, size_t size) {
    return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

/* The jump lands here: what it reads afterwards lives in the caller's frame, never in locals
   changed after setjmp. */
static int Decode(Source* source, int width, int height, unsigned char* rows, ptrdiff_t pitch, int bgra) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, OnError, OnWarning);
    if (!png) {
        source->failure = "no memory to decode a picture";
        return 0;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, NULL, NULL);
        source->failure = "no memory to decode a picture";
        return 0;
    }
    png_set_read_fn(png, source, ReadBytes);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, NULL);
        return 0;
    }
    /* Read as leniently as the header check's decoder: checksums are not held against a file. */
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    /* Never more than the size the header check allowed. */
    png_set_user_limits(png, (png_uint_32)width, (png_uint_32)height);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, color = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &color, NULL, NULL, NULL);
    /* The limits above refuse only larger pictures; a smaller one is caught here, before a row is
       written. */
    if (w != (png_uint_32)width || h != (png_uint_32)height) {
        source->failure = "a picture that changed since the pack was loaded";
        png_error(png, "size");
    }
    png_set_expand(png);
    png_set_strip_16(png);
    if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    /* png_set_expand already turns a tRNS chunk into alpha, so the opaque filler is for pictures
       with neither: plain RGB gets 0xff as its fourth byte. */
    if (!(color & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    if (bgra) png_set_bgr(png);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    /* Each png_read_row writes this many bytes, so a width of 100 must give exactly 400 before the
       caller's rows are touched. */
    if (png_get_rowbytes(png, info) != (png_size_t)width * 4) {
        source->failure = "a picture of a kind that does not decode to four bytes a pixel";
        png_error(png, "layout");
    }
    /* An interlaced picture takes several passes over the same rows, each adding pixels to those
       already there. */
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) png_read_row(png, rows + (ptrdiff_t)y * pitch, NULL);
    png_destroy_read_struct(&png, &info, NULL);
    return 1;
}

int talvo_png_decode_rows(const unsigned char* bytes, size_t size, int width, int height, unsigned char* rows,
                          ptrdiff_t pitch, int bgra, const char** failure) {
    Source source = {bytes, size, NULL};
    if (width <= 0 || height <= 0 || !rows) {
        *failure = "no picture to decode into";
        return 0;
    }
    if (talvo_png_quick_decode_rows(bytes, size, width, height, rows, pitch, bgra)) return 1;
    if (Decode(&source, width, height, rows, pitch, bgra)) return 1;
    *failure = source.failure ? source.failure : "a picture that does not decode (damaged PNG data)";
    return 0;
}
