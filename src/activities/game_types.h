#pragma once

#include "activities/game_registries.h"

namespace talvo {

/// Registers everything a content pack may name: the records every family shares, the flow spine,
/// the low services, the activity kit, and every activity family listed in
/// activities/activity_families.inc (each with its records, their rules, its components and their
/// tables). The platform's own component types are registered apart
/// (RegisterPlatformTypes), by whoever makes the World.
void RegisterGame(const GameRegistries& game);

}  // namespace talvo
