#pragma once

// Header-only: it needs the scripting layer, which the other tests that share the support
// library do not link.

#include <gtest/gtest.h>

#include <string>

#include "scripting/pack_run.h"

namespace talvo::window_shapes {

/// Loads the demo pack as the window-shape tests play it: seeded alike, its sounds not decoded
/// (they look at places, not at sound). A failure says why the pack did not load.
inline ::testing::AssertionResult LoadDemoPack(PackRun& run) {
    PackRunOptions options;
    options.seed = 5;
    options.decodeAudio = false;
    std::string error;
    if (run.Load(std::string(TALVO_SOURCE_DIR) + "/content/demo", options, error))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
}

}  // namespace talvo::window_shapes
