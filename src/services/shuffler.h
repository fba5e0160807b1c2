#pragma once

#include <utility>
#include <vector>

#include "platform/app/random.h"
#include "platform/core/world.h"

namespace talvo {

/// Puts a list into random order in place, always from the run's one shared random source
/// (the world's), so that a seeded run shuffles the same way every time.
class Shuffler {
  public:
    /// Fisher-Yates from the end. Lists of 0 or 1 elements are left alone and draw nothing.
    template <class T>
    static void Shuffle(Random& random, std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = random.Range(0, n);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    /// The same with the world's shared source.
    template <class T>
    static void Shuffle(World& world, std::vector<T>& list) {
        Shuffle(world.random(), list);
    }
};

}  // namespace talvo
