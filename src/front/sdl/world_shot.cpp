/*
 * Builds the world's draw list, rounds its screen size to whole pixels and draws it on a software
 * canvas of that size, which then writes the PNG.
 */
#include "front/sdl/world_shot.h"

#include <cmath>

#include "front/sdl/software_canvas.h"
#include "platform/core/world.h"
#include "platform/layer/draw_list_builder.h"

namespace talvo {

bool SaveWorldShot(World& world, FontLibrary& fonts, const std::string& path, std::string& error) {
    DrawList list = BuildDrawList(world);
    int width = ClampToInt(std::round(list.screenSize.x));
    int height = ClampToInt(std::round(list.screenSize.y));
    SoftwareCanvas canvas(width, height, fonts);
    // Checked before drawing, so the message can name the refused size.
    if (!canvas.ok()) {
        error = "no " + std::to_string(width) + "x" + std::to_string(height) + " picture could be made";
        return false;
    }
    canvas.Draw(list);
    return canvas.SavePng(path, &error);
}

}  // namespace talvo
