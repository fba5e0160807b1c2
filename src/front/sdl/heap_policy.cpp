#include "front/sdl/heap_policy.h"

#include <cstdlib>  // defines __GLIBC__ where it is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace talvo {

void HeapPolicy::ForPictures() {
#if defined(__GLIBC__)
    // Setting the threshold also stops glibc from moving it (and the trim threshold with it).
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

}  // namespace talvo
