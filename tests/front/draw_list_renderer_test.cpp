#include "front/sdl/draw_list_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "front/sdl/font_library.h"
#include "platform/gfx/sprite.h"

namespace talvo {
namespace {

// A picture no longer drawn (its node is gone) gives its texture back after a while; one
// still drawn keeps its texture and is uploaded only once.
TEST(DrawListRenderer, TexturesOfPicturesNoLongerDrawnAreReleased) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        FontLibrary fonts;
        DrawListRenderer renderer(sdl, fonts);
        Sprite kept("kept.png", 2, 2), gone("gone.png", 2, 2);
        kept.SetPixels(std::vector<std::uint8_t>(16, 200));
        gone.SetPixels(std::vector<std::uint8_t>(16, 100));
        auto command = [](const Sprite* sprite) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::Sprite;
            c.rect = {0, 0, 32, 32};
            c.color = {1, 1, 1, 1};
            c.sprite = sprite;
            return c;
        };
        DrawList both, one;
        both.screenSize = one.screenSize = {64, 64};
        both.commands = {command(&kept), command(&gone)};
        one.commands = {command(&kept)};

        renderer.Draw(both);
        EXPECT_EQ(renderer.textures().spriteCount(), 2u);
        bool evicted = false;
        for (int i = 0; i < 200; ++i) {
            renderer.Draw(one);
            evicted = evicted || renderer.evicted();
        }
        EXPECT_TRUE(evicted);
        EXPECT_EQ(renderer.textures().spriteCount(), 1u);
        EXPECT_EQ(renderer.textures().spriteUploads(), 2);
        renderer.Draw(both);  // drawn again: uploaded again, from pixels decoded anew
        EXPECT_EQ(renderer.textures().spriteCount(), 2u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// A picture freed and another made at the same address is drawn as itself, never with the
// texture of the one before.
TEST(DrawListRenderer, APictureAtTheAddressOfAFreedOneShowsItsOwnPixels) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        FontLibrary fonts;
        DrawListRenderer renderer(sdl, fonts);
        std::optional<Sprite> slot;
        DrawList list;
        list.screenSize = {8, 8};
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.rect = {0, 0, 8, 8};
        c.color = {1, 1, 1, 1};
        list.commands = {c};
        auto red = [&] {
            renderer.Draw(list);
            SDL_RenderFlush(sdl);
            return static_cast<const std::uint8_t*>(surface->pixels)[0];
        };
        for (std::uint8_t shade : {std::uint8_t{40}, std::uint8_t{220}}) {
            slot.emplace("picture.png", 1, 1);
            slot->SetPixels({shade, 0, 0, 255});
            list.commands[0].sprite = &*slot;
            EXPECT_EQ(red(), shade);
            slot.reset();
        }
        EXPECT_EQ(renderer.textures().spriteUploads(), 2);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace talvo
