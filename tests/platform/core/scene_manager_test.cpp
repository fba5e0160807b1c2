/*
 * Checks that LoadAsync only hands back a pending operation, and that the next Step builds the
 * scene, makes it active, frees the old one and calls the loaded callbacks. Scenes registers two
 * builders, each making one root with a Marker, and notes the loaded names in order. An unknown
 * name or index gives null and an error in the log, and the active scene stays.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace talvo {
namespace {

class Marker : public Component {
  public:
    // Static, so it counts across scenes and tests; Scenes sets it back to 0.
    static inline int starts = 0;
    void Start() override { ++starts; }
};

struct Scenes {
    TestWorld w;
    std::vector<std::string> loaded;
    Scenes() {
        Marker::starts = 0;
        for (const char* name : {"StartScreen", "CategorySelectionScreen"}) {
            // Captures the pointer by value. It points to a string literal, so it stays valid when
            // the builder runs after the loop.
            w->scenes().Register(name, [name](World& world) {
                Node& root = world.CreateNode(std::string(name) + "Root");
                root.AddComponent<Marker>();
            });
        }
        // The position in this list is the build index: 0 for StartScreen, 1 for the other.
        w->scenes().SetBuildList({"StartScreen", "CategorySelectionScreen"});
        // Keeps a pointer to this object, so a Scenes must not be copied or moved.
        w->scenes().AddLoadedCallback([this](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    }
};

TEST(SceneManager, LoadsByNameOnTheNextFrameAndFreesTheOldSceneButSurvivors) {
    Scenes s;
    auto op = s.w->scenes().LoadAsync("StartScreen");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(op->progress, 0);
    s.w.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1);
    EXPECT_EQ(s.w->activeScene().name(), "StartScreen");
    EXPECT_EQ(s.w->activeScene().buildIndex(), 0);
    EXPECT_EQ(Marker::starts, 1) << "Start ran before the first frame's Update";
    Ref<Node> oldRoot = s.w->activeScene().Roots()[0].get();
    Node& keeper = s.w->CreateNode("Keeper");
    // Has to happen before the next load, which frees what still belongs to the old scene.
    s.w->DontDestroyOnLoad(&keeper);
    Ref<Node> keeperRef = &keeper;

    s.w->scenes().LoadAsync(1);
    s.w.Step();
    EXPECT_EQ(s.w->activeScene().name(), "CategorySelectionScreen");
    EXPECT_FALSE(oldRoot);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(s.loaded, (std::vector<std::string>{"StartScreen", "CategorySelectionScreen"}));
}

TEST(SceneManager, UnknownSceneIsReportedAndNothingChanges) {
    Scenes s;
    s.w->scenes().LoadAsync("StartScreen");
    s.w.Step();
    EXPECT_EQ(s.w->scenes().LoadAsync("Nowhere"), nullptr);
    EXPECT_EQ(s.w->scenes().LoadAsync(7), nullptr);
    s.w.Step();
    EXPECT_EQ(s.w->activeScene().name(), "StartScreen");
    EXPECT_TRUE(s.w.log().HasError("Scene 'Nowhere' couldn't be loaded because it is not in the pack"));
    EXPECT_TRUE(s.w.log().HasError(
        "Scene with build index 7 couldn't be loaded because it is not in the build list"));
}

}  // namespace
}  // namespace talvo
