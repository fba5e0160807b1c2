#pragma once

#include <string>

namespace talvo {

class World;
class FontLibrary;

/// Writes the world's current picture (its draw list at its screen size) to a PNG through the
/// software renderer: no display needed. False with `error` when it cannot.
bool SaveWorldShot(World& world, FontLibrary& fonts, const std::string& path, std::string& error);

}  // namespace talvo
