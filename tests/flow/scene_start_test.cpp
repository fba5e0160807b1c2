#include <gtest/gtest.h>

#include "activities/kit/welcome_manager.h"
#include "flow/flow_fixture.h"
#include "platform/core/node.h"

namespace talvo {
namespace {

// A scene may carry a service itself; moving it out of the scene while the scene wakes must
// not make the next object miss its start.
TEST(SceneStartTest, AnAuthoredServiceDoesNotHideTheObjectAfterIt) {
    FlowFixture f;
    f.world().scenes().Register("Activity", [](World& w) {
        w.CreateNode("GameManager").AddComponent<GameManager>();
        w.CreateNode("Welcome").AddComponent<WelcomeManager>();
    });
    f.world().scenes().LoadAsync("Activity");
    f.tw.Step(2);
    EXPECT_TRUE(GameManager::instance);
    EXPECT_NE(f.world().FindFirstObjectOfType<WelcomeManager>(), nullptr);
    EXPECT_TRUE(f.log().Has("No Selected Flow, are you in Debug mode?"));  // its Start ran
}

}  // namespace
}  // namespace talvo
