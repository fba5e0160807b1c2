#pragma once

#include <cstdint>

#include "platform/gfx/draw_list.h"

namespace talvo {

/// A fingerprint of everything a draw list shows, so a frame equal to the last one presented
/// need not be drawn again. Sprites count by identity (they live for the run).
std::uint64_t HashDrawList(const DrawList& list);
/// The same for one command.
std::uint64_t HashDrawCommand(const DrawCommand& command);

}  // namespace talvo
