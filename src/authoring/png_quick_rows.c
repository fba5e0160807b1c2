#include "authoring/png_quick_rows.h"

#include <libdeflate.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>

static uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

/* The file's image data, found by its chunks: the IDAT chunks, which must follow one another;
   0 when the file is not of this path's kind or its chunks do not add up. `joined` is set when
   the data had to be put together from several chunks (the caller frees it). */
static int FindData(const unsigned char* bytes, size_t size, int width, int height, int* channels,
                    const unsigned char** data, size_t* length, unsigned char** joined) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 + 12 + 13 || memcmp(bytes, signature, 8) != 0) return 0;
    const unsigned char* ihdr = bytes + 8;
    if (BigEndian(ihdr) != 13 || memcmp(ihdr + 4, "IHDR", 4) != 0) return 0;
    const unsigned char* h = ihdr + 8;
    if (BigEndian(h) != (uint32_t)width || BigEndian(h + 4) != (uint32_t)height) return 0;
    /* 8 bits a sample; RGB or RGBA; the only compression and filter methods; not interlaced. */
    if (h[8] != 8 || (h[9] != 2 && h[9] != 6) || h[10] != 0 || h[11] != 0 || h[12] != 0) return 0;
    *channels = h[9] == 6 ? 4 : 3;

    size_t pos = 8 + 12 + 13, first = 0, total = 0;
    int chunks = 0;
    while (pos + 12 <= size) {
        const unsigned char* c = bytes + pos;
        size_t n = BigEndian(c);
        if (n > size - pos - 12) return 0;
        int idat = memcmp(c + 4, "IDAT", 4) == 0;
        if (chunks > 0 && !idat) break; /* the data ends where another chunk starts */
        if (idat) {
            if (chunks++ == 0) first = pos;
            total += n;
        } else if (memcmp(c + 4, "tRNS", 4) == 0 || memcmp(c + 4, "IEND", 4) == 0) {
            return 0; /* a transparent colour, or no data at all */
        } else if (!(c[4] & 0x20) && memcmp(c + 4, "PLTE", 4) != 0) {
            return 0; /* a critical chunk libpng would judge */
        }
        pos += 12 + n;
    }
    if (chunks == 0) return 0;
    if (chunks == 1) {
        *data = bytes + first + 8;
        *length = total;
        return 1;
    }
    *joined = malloc(total ? total : 1);
    if (!*joined) return 0;
    size_t at = 0;
    for (pos = first; at < total; pos += 12 + BigEndian(bytes + pos)) {
        size_t n = BigEndian(bytes + pos);
        memcpy(*joined + at, bytes + pos + 8, n);
        at += n;
    }
    *data = *joined;
    *length = total;
    return 1;
}

static unsigned char Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
    if (pa <= pb && pa <= pc) return (unsigned char)a;
    return (unsigned char)(pb <= pc ? b : c);
}

/* Undoes one row's filter in place; `up` is the row above, already undone (a row of zeros above
   the first). Loops without branches inside, so the compiler can do several bytes at once. */
static int Unfilter(int filter, unsigned char* restrict row, const unsigned char* restrict up, size_t count,
                    size_t step) {
    size_t i;
    switch (filter) {
        case 0:
            return 1;
        case 1:
            for (i = step; i < count; ++i) row[i] = (unsigned char)(row[i] + row[i - step]);
            return 1;
        case 2:
            for (i = 0; i < count; ++i) row[i] = (unsigned char)(row[i] + up[i]);
            return 1;
        case 3:
            for (i = 0; i < step; ++i) row[i] = (unsigned char)(row[i] + (up[i] >> 1));
            for (; i < count; ++i) row[i] = (unsigned char)(row[i] + ((row[i - step] + up[i]) >> 1));
            return 1;
        case 4:
            for (i = 0; i < step; ++i) row[i] = (unsigned char)(row[i] + up[i]); /* Paeth(0, b, 0) is b */
            for (; i < count; ++i)
                row[i] = (unsigned char)(row[i] + Paeth(row[i - step], up[i], up[i - step]));
            return 1;
        default:
            return 0;
    }
}

/* One undone row into the caller's: four bytes a pixel in the order asked for. */
static void Store(const unsigned char* restrict in, unsigned char* restrict out, size_t width, int channels,
                  int bgra) {
    size_t x;
    if (channels == 4 && !bgra) {
        memcpy(out, in, width * 4);
    } else if (channels == 4) {
        for (x = 0; x < width; ++x) {
            out[4 * x] = in[4 * x + 2];
            out[4 * x + 1] = in[4 * x + 1];
            out[4 * x + 2] = in[4 * x];
            out[4 * x + 3] = in[4 * x + 3];
        }
    } else {
        const size_t red = bgra ? 2 : 0, blue = bgra ? 0 : 2;
        for (x = 0; x < width; ++x) {
            out[4 * x + red] = in[3 * x];
            out[4 * x + 1] = in[3 * x + 1];
            out[4 * x + blue] = in[3 * x + 2];
            out[4 * x + 3] = 0xff;
        }
    }
}

/* Inflates `data` into `filtered` (the rows with their filter bytes) and undoes the filters
   into the caller's rows. */
static int Inflate(const unsigned char* data, size_t length, unsigned char* filtered, size_t expected,
                   size_t rowBytes, int width, int height, int channels, unsigned char* rows, ptrdiff_t pitch,
                   int bgra) {
    struct libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    unsigned char* zeros = calloc(rowBytes, 1);
    size_t produced = 0;
    /* A checksum that does not match, or more or less data than the picture holds, is left to
       libpng, which is lenient about the first and decides about the rest. */
    int ok = inflater && zeros &&
             libdeflate_zlib_decompress(inflater, data, length, filtered, expected, &produced) ==
                 LIBDEFLATE_SUCCESS &&
             produced == expected;
    for (int y = 0; ok && y < height; ++y) {
        unsigned char* row = filtered + (size_t)y * (rowBytes + 1);
        const unsigned char* up = y > 0 ? row - rowBytes : zeros;
        ok = Unfilter(row[0], row + 1, up, rowBytes, (size_t)channels);
        if (ok) Store(row + 1, rows + (ptrdiff_t)y * pitch, (size_t)width, channels, bgra);
    }
    if (inflater) libdeflate_free_decompressor(inflater);
    free(zeros);
    return ok;
}

static int DecodeAlone(const unsigned char* bytes, size_t size, int width, int height, unsigned char* rows,
                       ptrdiff_t pitch, int bgra) {
    if (width <= 0 || height <= 0 || !rows) return 0;
    int channels = 0;
    const unsigned char* data = NULL;
    size_t length = 0;
    unsigned char* joined = NULL;
    if (!FindData(bytes, size, width, height, &channels, &data, &length, &joined)) return 0;
    const size_t rowBytes = (size_t)width * (size_t)channels;
    int ok = 0;
    if ((size_t)height <= SIZE_MAX / (rowBytes + 1)) {
        const size_t expected = (rowBytes + 1) * (size_t)height;
        /* The inflated rows are a picture's size: mapped and unmapped here, so that they never
           stay in the heap once the picture is decoded (populated at once: cheaper than page by page). */
        void* filtered =
            mmap(NULL, expected, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (filtered != MAP_FAILED) {
            ok = Inflate(data, length, filtered, expected, rowBytes, width, height, channels, rows, pitch,
                         bgra);
            munmap(filtered, expected);
        }
    }
    free(joined);
    return ok;
}

/* Set while a picture decodes this way: its inflated rows are a second full-size copy for a
   moment, so one picture at a time takes this path and another thread's goes libpng's way
   (row by row, with no copy) meanwhile. */
static atomic_flag busy = ATOMIC_FLAG_INIT;

int talvo_png_quick_decode_rows(const unsigned char* bytes, size_t size, int width, int height,
                                unsigned char* rows, ptrdiff_t pitch, int bgra) {
    if (atomic_flag_test_and_set(&busy)) return 0;
    int ok = DecodeAlone(bytes, size, width, height, rows, pitch, bgra);
    atomic_flag_clear(&busy);
    return ok;
}
