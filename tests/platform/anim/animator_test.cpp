/*
 * Sets boolean parameters on an animator and checks that the image on the same node takes the
 * sprite or colour of the state matching that name and value, keeping whatever the state leaves
 * out.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace talvo {
namespace {

TEST(Animator, BooleanParametersPickTheAuthoredLook) {
    TestWorld tw;
    Sprite idle, done;
    Node& dot = tw->CreateNode("Dot");
    auto& image = dot.AddComponent<Image>();
    image.sprite = &idle;
    auto& anim = dot.AddComponent<Animator>();
    // A null sprite leaves the sprite alone, and the last flag says whether the colour applies;
    // the third state has it off, so its empty colour is ignored.
    anim.states = {{"isInteractable", false, nullptr, {0.5f, 0.5f, 0.5f, 1}, true},
                   {"isInteractable", true, nullptr, {1, 1, 1, 1}, true},
                   {"isComplete", true, &done, {}, false}};

    EXPECT_FALSE(anim.GetBool("isInteractable"));
    // The parameter already reads false, yet setting it to false still applies the matching look.
    anim.SetBool("isInteractable", false);
    EXPECT_EQ(image.color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(image.sprite, &idle);
    anim.SetBool("isComplete", true);
    EXPECT_EQ(image.sprite, &done);
    EXPECT_EQ(image.color, (Color{0.5f, 0.5f, 0.5f, 1}));  // a sprite-only state keeps the colour
    anim.SetBool("isInteractable", true);
    EXPECT_TRUE(anim.GetBool("isInteractable"));
    EXPECT_EQ(image.color, (Color{1, 1, 1, 1}));
    anim.SetBool("unknown", true);  // no state: nothing changes
    EXPECT_EQ(image.sprite, &done);
}

}  // namespace
}  // namespace talvo
