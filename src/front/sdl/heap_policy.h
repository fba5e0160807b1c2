#pragma once

namespace talvo {

/// How the C library's heap serves a run with a window. Its pictures are large blocks that a
/// scene makes and the next lets go; glibc by default raises its threshold for mapping a block
/// of its own each time such a block is freed, after which the next scene's pictures land in
/// the heap proper, where the holes they leave stay resident. A fixed threshold keeps every
/// large block in its own mapping, handed back to the system the moment it is freed.
class HeapPolicy {
  public:
    /// Blocks of at least this many bytes get a mapping of their own (glibc's starting value).
    static constexpr int kOwnMappingBytes = 128 * 1024;

    /// Sets the policy for the rest of the process (a no-op off glibc); called first thing, as
    /// blocks freed before it leave the heap's top as large as they were.
    static void ForPictures();
};

}  // namespace talvo
