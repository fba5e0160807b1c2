/* The one place the TrueType reader is compiled (text measuring for best-fit labels). */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
