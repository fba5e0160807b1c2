/*
 * Registers the flow's component classes in the TypeRegistry passed in, each under a name string.
 * The function only makes these entries; it creates no component and keeps no state.
 */
#include "flow/flow_types.h"

#include "flow/application_version.h"
#include "flow/card_handler.h"
#include "flow/game_manager.h"
#include "flow/loading_manager.h"
#include "flow/navigation_manager.h"
#include "flow/parent_page.h"
#include "flow/singleton_manager.h"
#include "flow/splash_screen_manager.h"
#include "flow/start_screen_manager.h"
#include "flow/topic_pages.h"
#include "flow/tutorial_script.h"
#include "platform/core/type_registry.h"

namespace talvo {

// Each string is spelled like its class but is independent of it, so renaming a class leaves its
// registered name as it was. A new flow component needs its header above and a line here.
void RegisterFlowTypes(TypeRegistry& types) {
    types.Register<GameManager>("GameManager");
    types.Register<CardHandler>("CardHandler");
    types.Register<LoadingManager>("LoadingManager");
    types.Register<SingletonManager>("SingletonManager");
    types.Register<SplashScreenManager>("SplashScreenManager");
    types.Register<StartScreenManager>("StartScreenManager");
    types.Register<ApplicationVersion>("ApplicationVersion");
    types.Register<TutorialScript>("TutorialScript");
    types.Register<NavigationManager>("NavigationManager");
    types.Register<ParentPage>("ParentPage");
    types.Register<TopicPages>("TopicPages");
}

}  // namespace talvo
