// A new scene's pictures under the opaque loading cover decode on a worker and show right
// when the cover lifts; a picture wanted before its worker is done is never drawn wrong.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "front/sdl/draw_list_renderer.h"
#include "front/sdl/font_library.h"
#include "front/sdl/picture_decoder.h"
#include "platform/gfx/sprite.h"

namespace talvo {
namespace {

constexpr int kSize = 64;

std::vector<std::uint8_t> Pattern(int width, int height, int seed) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + seed * 31);
    return rgba;
}

// A decoder that says when it starts, on which thread, and finishes only once let go; on
// the test's own thread it does not wait (the test would wait for itself).
struct Gate {
    const std::thread::id main = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool open = false;
    std::thread::id thread;
    int runs = 0;

    Sprite::Decoder DecoderFor(int width, int height, int seed) {
        return [this, width, height, seed](const PixelTarget& target, std::string&) {
            std::unique_lock lock(mutex);
            started = true;
            thread = std::this_thread::get_id();
            ++runs;
            changed.notify_all();
            if (thread != main) changed.wait(lock, [&] { return open; });
            target.WriteRgba(Pattern(width, height, seed), width, height);
            return true;
        };
    }
    void WaitStarted() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// A software renderer drawing into its own picture.
struct Output {
    Output() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) sdl = SDL_CreateSoftwareRenderer(surface);
        if (sdl) renderer = std::make_unique<DrawListRenderer>(sdl, fonts);
    }
    ~Output() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    bool SamePicture(const Output& other) const {
        for (int y = 0; y < kSize; ++y)
            if (std::memcmp(
                    static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    static_cast<const std::uint8_t*>(other.surface->pixels) + y * other.surface->pitch,
                    kSize * 4) != 0)
                return false;
        return true;
    }
    FontLibrary fonts;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<DrawListRenderer> renderer;
};

DrawCommand Picture(Rect rect, const Sprite* sprite, float alpha = 1) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.rect = rect;
    c.color = {1, 1, 1, alpha};
    c.sprite = sprite;
    return c;
}

// A scene of two pictures (one stretched) and the cover over all of it at `coverAlpha`.
DrawList Scene(const Sprite& background, const Sprite& card, const Sprite& cover, float coverAlpha) {
    DrawList list;
    list.screenSize = {kSize, kSize};
    list.clearColor = {0.1f, 0.2f, 0.3f, 1};
    list.commands = {Picture({0, 0, kSize, kSize}, &background), Picture({10.5f, 7.25f, 33, 21}, &card, 0.8f),
                     Picture({0, 0, kSize, kSize}, &cover, coverAlpha)};
    return list;
}

class PicturesAheadTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ahead.renderer && reference.renderer);
        cover.SetPixels(std::vector<std::uint8_t>(16 * 16 * 4, 255));  // opaque white
        background.SetDecoder(backgroundGate.DecoderFor(kSize, kSize, 1));
        card.SetDecoder(cardGate.DecoderFor(20, 12, 2));
        backgroundAtHand.SetPixels(Pattern(kSize, kSize, 1));
        cardAtHand.SetPixels(Pattern(20, 12, 2));
    }

    // Draws the scene under a cover at `alpha` in both outputs (the reference's pictures are at hand).
    void DrawBoth(float alpha) {
        ahead.renderer->DrawChanges(Scene(background, card, cover, alpha));
        SDL_RenderFlush(ahead.sdl);
        reference.renderer->Draw(Scene(backgroundAtHand, cardAtHand, cover, alpha));
        SDL_RenderFlush(reference.sdl);
    }

    Output ahead, reference;
    Gate backgroundGate, cardGate;
    Sprite cover{"cover.png", 16, 16};
    Sprite background{"background.png", kSize, kSize}, card{"card.png", 20, 12};
    Sprite backgroundAtHand{"background.png", kSize, kSize}, cardAtHand{"card.png", 20, 12};
};

TEST_F(PicturesAheadTest, DecodeOnAWorkerUnderTheCoverAndShowWhenItLifts) {
    DrawBoth(1);
    // The frame with the cover up does not wait for the pictures under it.
    backgroundGate.WaitStarted();
    cardGate.WaitStarted();
    EXPECT_NE(backgroundGate.thread, std::this_thread::get_id());
    EXPECT_NE(cardGate.thread, std::this_thread::get_id());
    EXPECT_TRUE(ahead.SamePicture(reference)) << "the cover alone shows";
    backgroundGate.Open();
    cardGate.Open();

    for (float alpha : {1.0f, 0.9f, 0.4f, 0.0f}) {
        SCOPED_TRACE(alpha);
        DrawBoth(alpha);
        EXPECT_TRUE(ahead.SamePicture(reference));
    }
    EXPECT_EQ(backgroundGate.runs, 1);
    EXPECT_EQ(cardGate.runs, 1);
    EXPECT_EQ(ahead.renderer->textures().spritesDecodedAhead(), 2);
    EXPECT_EQ(ahead.renderer->textures().spriteUploads(), 3) << "one texture a picture";
}

TEST_F(PicturesAheadTest, ACoverLiftedBeforeTheWorkerIsDoneWaitsForIt) {
    DrawBoth(1);
    backgroundGate.WaitStarted();
    cardGate.WaitStarted();
    // The worker finishes while the frame that needs its picture waits.
    std::jthread release([&] {
        backgroundGate.Open();
        cardGate.Open();
    });
    DrawBoth(0.5f);
    EXPECT_TRUE(ahead.SamePicture(reference));
    EXPECT_EQ(backgroundGate.runs, 1);
}

// Pictures that show now are drawn in the frame that first shows them (decoded side by side).
TEST_F(PicturesAheadTest, APictureNotUnderTheCoverIsDrawnAtOnce) {
    backgroundGate.Open();
    cardGate.Open();
    DrawBoth(0.99f);
    EXPECT_EQ(backgroundGate.runs, 1);
    EXPECT_EQ(cardGate.runs, 1);
    EXPECT_TRUE(ahead.SamePicture(reference));
}

// A picture drawn stretched keeps only its copy at the drawn size; a new size decodes it again,
// and one resized again soon after (a tween) keeps its texture rather than decode every frame.
TEST_F(PicturesAheadTest, APictureDrawnStretchedKeepsOneCopy) {
    backgroundGate.Open();
    cardGate.Open();
    const TextureCache& textures = ahead.renderer->textures();
    DrawList list = Scene(background, card, cover, 0);
    list.commands[0].rect = {2, 3, 50, 40};
    ahead.renderer->DrawChanges(list);
    EXPECT_EQ(backgroundGate.runs, 1);
    EXPECT_EQ(textures.spriteCount(), 2u) << "the background and the card are in use";
    EXPECT_EQ(textures.bytes(), 20u * 12u * 4u) << "only the small card keeps its texture";
    list.commands[1].rect.x += 3;  // a partial redraw over the background, from its copy
    ahead.renderer->DrawChanges(list);
    SDL_RenderFlush(ahead.sdl);
    DrawList same = Scene(backgroundAtHand, cardAtHand, cover, 0);
    same.commands[0].rect = list.commands[0].rect;
    same.commands[1].rect = list.commands[1].rect;
    reference.renderer->Draw(same);
    SDL_RenderFlush(reference.sdl);
    EXPECT_TRUE(ahead.SamePicture(reference));
    EXPECT_EQ(backgroundGate.runs, 1) << "drawn from its copy";

    for (int frame = 0; frame < 3; ++frame) {
        list.commands[0].rect.width += 5;
        ahead.renderer->DrawChanges(list);
    }
    EXPECT_EQ(backgroundGate.runs, 2) << "decoded again once for a new size, then kept while it grows";
    EXPECT_EQ(textures.spriteUploads(), 3);
}

// A sliced picture keeps one copy too: its parts stretched into one copy at the drawn size,
// shared by every command drawing it at that size; its texture goes once all of them have
// theirs, and stays while a command draws it without a copy.
TEST_F(PicturesAheadTest, ASlicedPictureKeepsOneCopyOfItsParts) {
    Gate panelGate;
    Sprite panel{"panel.png", kSize, kSize}, panelAtHand{"panel.png", kSize, kSize};
    panel.SetDecoder(panelGate.DecoderFor(kSize, kSize, 3));
    panelAtHand.SetPixels(Pattern(kSize, kSize, 3));
    panel.border = panelAtHand.border = {9, 7, 11, 6};
    panelGate.Open();
    cardGate.Open();
    auto scene = [](const Sprite& sliced, const Sprite& small) {
        DrawList list;
        list.screenSize = {kSize, kSize};
        list.clearColor = {0.1f, 0.2f, 0.3f, 1};
        for (Rect rect : {Rect{1.5f, 2.25f, 40, 27}, Rect{20.5f, 33.25f, 40, 27}}) {
            DrawCommand c = Picture(rect, &sliced, 0.9f);
            c.slicing = SpriteSlicing::Sliced;
            c.borderScale = 0.6f;
            list.commands.push_back(c);
        }
        list.commands.push_back(Picture({10.5f, 7.25f, 33, 21}, &small, 0.8f));
        return list;
    };
    const TextureCache& textures = ahead.renderer->textures();
    DrawList list = scene(panel, card);
    ahead.renderer->DrawChanges(list);
    EXPECT_EQ(panelGate.runs, 1);
    EXPECT_EQ(textures.bytes(), 20u * 12u * 4u) << "only the small card keeps its texture";

    list.commands[2].rect.x += 3;  // a partial redraw over both panels, from their copy
    ahead.renderer->DrawChanges(list);
    SDL_RenderFlush(ahead.sdl);
    DrawList same = scene(panelAtHand, cardAtHand);
    same.commands[2].rect = list.commands[2].rect;
    reference.renderer->Draw(same);
    SDL_RenderFlush(reference.sdl);
    EXPECT_TRUE(ahead.SamePicture(reference));
    EXPECT_EQ(panelGate.runs, 1) << "drawn from its copy";

    // The same picture drawn at its own size is drawn from its texture: that stays.
    list.commands.push_back(Picture({0, 0, kSize, kSize}, &panel, 0.5f));
    for (int frame = 0; frame < 2; ++frame) ahead.renderer->DrawChanges(list);
    EXPECT_EQ(panelGate.runs, 2);
    EXPECT_EQ(textures.bytes(), 20u * 12u * 4u + kSize * kSize * 4u);
}

// With one worker busy, a picture still queued is decoded by the thread that wants it.
TEST(PictureDecoder, AQueuedPictureWantedNowIsDecodedByTheCaller) {
    Gate second;
    Sprite busy("busy.png", 4, 4), queued("queued.png", 4, 4);
    Gate blocker;
    busy.SetDecoder(blocker.DecoderFor(4, 4, 3));
    queued.SetDecoder(second.DecoderFor(4, 4, 4));
    second.Open();
    PictureDecoder decoder(PixelOrder::Rgba, 1);
    ASSERT_TRUE(decoder.Request(busy));
    blocker.WaitStarted();
    ASSERT_TRUE(decoder.Request(queued));
    PictureDecoder::Pixels pixels;
    EXPECT_FALSE(decoder.Take(queued.key(), PictureDecoder::Wait::No, pixels)) << "not decoded yet";
    ASSERT_TRUE(decoder.Take(queued.key(), PictureDecoder::Wait::Yes, pixels));
    EXPECT_EQ(second.thread, std::this_thread::get_id());
    EXPECT_TRUE(pixels.ok);
    EXPECT_EQ(pixels.bytes, Pattern(4, 4, 4));
    EXPECT_FALSE(decoder.Has(queued.key()));
    blocker.Open();
    ASSERT_TRUE(decoder.Take(busy.key(), PictureDecoder::Wait::Yes, pixels));
    EXPECT_EQ(pixels.bytes, Pattern(4, 4, 3));
    EXPECT_NE(blocker.thread, std::this_thread::get_id());

    Sprite atHand("at_hand.png", 1, 1);
    atHand.SetPixels({1, 2, 3, 4});
    EXPECT_FALSE(decoder.Request(atHand)) << "pixels at hand are not decoded again";
}

// Waiting for a worker's picture, the caller decodes the pictures still queued meanwhile (a new
// scene's, wanted next) instead of sitting idle.
TEST(PictureDecoder, WaitingForAWorkerTheCallerDecodesWhatIsQueued) {
    Gate blocker, second;
    Sprite busy("busy.png", 4, 4), queued("queued.png", 4, 4);
    busy.SetDecoder(blocker.DecoderFor(4, 4, 3));
    Sprite::Decoder decodeSecond = second.DecoderFor(4, 4, 4);
    // Decoding the queued picture lets the worker's finish: the caller must do it.
    queued.SetDecoder([&](const PixelTarget& target, std::string& why) {
        bool ok = decodeSecond(target, why);
        blocker.Open();
        return ok;
    });
    PictureDecoder decoder(PixelOrder::Rgba, 1);
    ASSERT_TRUE(decoder.Request(busy));
    blocker.WaitStarted();
    ASSERT_TRUE(decoder.Request(queued));
    // Should the caller only wait, the worker is let go after a while so the test ends (and fails).
    std::jthread watchdog([&](std::stop_token stop) {
        std::mutex m;
        std::condition_variable_any cv;
        std::unique_lock lock(m);
        cv.wait_for(lock, stop, std::chrono::seconds(5), [] { return false; });
        blocker.Open();
        second.Open();
    });
    PictureDecoder::Pixels pixels;
    ASSERT_TRUE(decoder.Take(busy.key(), PictureDecoder::Wait::Yes, pixels));
    EXPECT_EQ(pixels.bytes, Pattern(4, 4, 3));
    EXPECT_EQ(second.thread, std::this_thread::get_id()) << "the queued picture decoded by the caller";
    ASSERT_TRUE(decoder.Take(queued.key(), PictureDecoder::Wait::No, pixels)) << "ready without waiting";
    EXPECT_EQ(pixels.bytes, Pattern(4, 4, 4));
    EXPECT_EQ(decoder.decodedOffThread(), 1);
}

}  // namespace
}  // namespace talvo
