/* The one place the Ogg Vorbis decoder is compiled; it defines short macros (L, C, R) that
   must not reach any other source file. */
#include <stb/stb_vorbis.h>
