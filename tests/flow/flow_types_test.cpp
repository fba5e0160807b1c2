/*
 * Registers the platform, flow, service and kit components in one World and checks by name that
 * the listed ones exist, can be created, and offer the fields and methods that authored scenes
 * rely on. For each case the type is looked up, an instance is made and walked to gather its field
 * names, and the methods are looked up on the type.
 */
#include "flow/flow_types.h"

#include <gtest/gtest.h>

#include <set>

#include "activities/kit/kit_types.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/layer/platform_types.h"
#include "services/service_types.h"

namespace talvo {
namespace {

// Keeps names only, so neither the order nor the kind of a field matters, and fields inside
// structs are not gathered.
struct Names : FieldVisitor {
    std::set<std::string> seen;
    void Visit(const char* name, FieldRef) override { seen.insert(name); }
};

// Scenes name components, fields and bound methods by these strings.
TEST(FlowTypesTest, EveryComponentRegistersItsAuthoredFieldsAndBoundMethods) {
    World world;
    RegisterPlatformTypes(world.types());
    RegisterFlowTypes(world.types());
    RegisterServiceTypes(world.types());
    RegisterKitTypes(world.types());
    struct Case {
        std::string type;
        std::vector<std::string> fields, methods;
    };
    // The lists are a minimum: a component may register more than is named here without failing.
    // Where both are empty, as for SingletonManager, the case still checks that the type is
    // registered and can be created and walked.
    const std::vector<Case> cases = {
        {"GameManager",
         {"ScenesThatDontNeedTutorial", "scenesInDisctionary"},
         {"LoadNextFlow", "SetupSelectedFlow"}},
        {"CardHandler", {}, {"SetScriptableFlow"}},
        {"LoadingManager", {}, {"LoadScene"}},
        {"SingletonManager", {}, {}},
        {"SplashScreenManager", {"sponsors"}, {}},
        {"StartScreenManager", {}, {"GoToCategorySelection", "ExitGame"}},
        {"ApplicationVersion", {}, {}},
        {"TutorialScript", {}, {}},
        {"NavigationManager",
         {"nextButton", "settingsGO", "volumeSliders", "volumeValues", "muteIcon", "mutedIcon",
          "unmutedIcon"},
         {"ButtonHandler", "HomeButton", "LoadNextFlow", "MusicButton", "SfxButton", "SettingsButton",
          "OnChangeBGM", "OnChangeSFX", "OnChangeVO", "OnChangeInst", "GoBackToStartScreen",
          "ExitApplication", "AdjustBackgroundMusic"}},
        {"AudioManager",
         {"bgmClip", "clickSFX", "congratulatorySFX", "correctAnswerSFX", "wrongAnswerSFX"},
         {"ButtonClick", "CongratulatoryPlay"}},
        {"WelcomeManager",
         {"firstHeaderText", "secondHeaderText", "playButton", "scenesToAvoidDisplayAcvity"},
         {"StartGameMode", "PlayDirectionVO"}},
        {"QuestionManager", {"questionClip"}, {"PlayQuestion"}},
        {"VisualCueManager", {"correctSprite", "wrongSprite", "cueDuration", "theCue"}, {}},
        {"CongratulatoryManager",
         {"starsHolder", "congratulationsSpeeches", "congratulatoryText", "congratulatoryContainer",
          "nextButton", "starSFX"},
         {}},
    };
    for (const Case& c : cases) {
        const ComponentType* type = world.types().Find(c.type);
        // Stops the test at an unknown type, since the lines below use the pointer.
        ASSERT_NE(type, nullptr) << c.type;
        // The walk needs a live object, so one is made through the registry, outside any node.
        std::unique_ptr<Component> made = type->create();
        Names names;
        type->walk(*made, names);
        for (const std::string& field : c.fields)
            EXPECT_TRUE(names.seen.count(field)) << c.type << "." << field;
        for (const std::string& method : c.methods)
            EXPECT_NE(type->FindMethod(method), nullptr) << c.type << "." << method;
    }
    // A binding must also pass the right kind of argument: the volume handler takes a component,
    // such as the slider that sent the event, and the card's method takes a record.
    EXPECT_EQ(world.types().Find("NavigationManager")->FindMethod("OnChangeVO")->arg, ArgKind::Component);
    EXPECT_EQ(world.types().Find("CardHandler")->FindMethod("SetScriptableFlow")->arg, ArgKind::Record);
}

}  // namespace
}  // namespace talvo
