#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "front/sdl/font_library.h"
#include "front/sdl/game_loop.h"
#include "front/sdl/sdl_window.h"
#include "platform/core/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/input_field.h"
#include "scripting/script_fixture.h"
#include "support/dummy_window.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

void Push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// In a window, SDL's text input (a touch device's on-screen keyboard) runs exactly while a
// field takes typing: a click on the field starts it, typed text and Backspace reach the
// field, Enter ends the edit and stops it.
TEST(TextEntryWindow, TextInputFollowsTheFieldsFocus) {
    DummyWindow shown(DummyWindow::Sized(960, 540));
    ASSERT_TRUE(shown.Opened());
    SdlWindow& window = shown.window;
    FontLibrary& fonts = shown.fonts;

    auto world = MakeFixtureWorld(5);
    world->SetScreenSize(window.PixelSize());
    world->scenes().LoadAsync("Menu");
    LoopOptions loop;
    loop.maxFrames = 30;
    loop.stepping = LoopStepping::OneFramePerPass;  // events pushed after a frame come before the next
    std::vector<bool> active;
    std::string typedDuringEdit;
    int backspacesHeard = 0;  // what a recorder hears
    loop.onBackspace = [&] { ++backspacesHeard; };
    int frame = 0;
    loop.onFrame = [&] {
        ++frame;
        active.push_back(SDL_IsTextInputActive() == SDL_TRUE);
        // The name field stands at (-600, -300) reference units: at half scale, window (180, 420).
        if (frame == 4) Push(SDL_MOUSEBUTTONDOWN, 180, 420);
        if (frame == 5) Push(SDL_MOUSEBUTTONUP, 180, 420);
        if (frame == 8) PushText("Bo\xC3\xA9");
        if (frame == 10) PushKey(SDLK_BACKSPACE);
        if (frame == 12) {
            if (InputField* field = world->System<EventSystem>().focusedField())
                typedDuringEdit = field->text;
            PushKey(SDLK_RETURN);
        }
    };
    GameLoop game(*world, window, fonts);
    game.Run(loop);

    EXPECT_EQ(typedDuringEdit, "Bo");
    EXPECT_EQ(backspacesHeard, 1);
    EXPECT_EQ(world->System<EventSystem>().focusedField(), nullptr);
    ASSERT_GE(active.size(), 20u);
    EXPECT_FALSE(active[2]) << "text input off before the click";
    EXPECT_TRUE(active[8]) << "on while the field takes typing";
    EXPECT_FALSE(active[18]) << "off again after Enter";
    EXPECT_FALSE(SDL_IsTextInputActive());
}

// A key held in the window holds a HoldButton until SDL says the key went up.
TEST(WindowKeys, AKeyHoldsAHoldButtonUntilItGoesUp) {
    DummyWindow shown(DummyWindow::Sized(960, 540));
    ASSERT_TRUE(shown.Opened());
    SdlWindow& window = shown.window;
    FontLibrary& fonts = shown.fonts;

    auto world = MakeFixtureWorld(5);
    world->SetScreenSize(window.PixelSize());
    world->scenes().LoadAsync("Menu");
    LoopOptions loop;
    loop.maxFrames = 14;
    loop.stepping = LoopStepping::OneFramePerPass;  // events pushed after a frame come before the next
    Ref<HoldButton> hold;
    bool heldWhileDown = false;
    bool heldAfterUp = true;
    std::vector<Key> letGo;  // what a recorder hears
    loop.onKeyUp = [&](Key key) { letGo.push_back(key); };
    int frame = 0;
    loop.onFrame = [&] {
        ++frame;
        if (frame == 3) {
            Canvas& canvas = ui_scene::AddCanvas(*world, "Front");
            Image& face = ui_scene::AddImage(canvas.node(), "Quit", {0, 0}, {150, 150});
            face.node().AddComponent<HoldButton>().holdSeconds = 60;  // never fills in this test
            hold = face.node().GetComponent<HoldButton>();
        }
        if (frame == 5) {
            world->System<FocusSystem>().SetFocus(&hold->node());
            PushKey(SDLK_RETURN);
        }
        if (frame == 8) {
            heldWhileDown = hold->IsHolding();
            PushKey(SDLK_RETURN, SDL_KEYUP);
        }
        if (frame == 11) heldAfterUp = hold->IsHolding();
    };
    GameLoop game(*world, window, fonts);
    game.Run(loop);
    EXPECT_TRUE(heldWhileDown);
    EXPECT_FALSE(heldAfterUp);
    EXPECT_EQ(letGo, std::vector<Key>{Key::Enter});
}

}  // namespace
}  // namespace talvo
