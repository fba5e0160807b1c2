/*
 * Button handlers that make one call each: two load a scene by name and the third quits the
 * application.
 */
#include "flow/start_screen_manager.h"

#include "flow/loading_manager.h"
#include "platform/core/world.h"

namespace talvo {

void StartScreenManager::GoToCategorySelection() {
    LoadingManager::Load(world(), "CategorySelectionScreen");
}

void StartScreenManager::GoToParentPage() {
    LoadingManager::Load(world(), "ParentPage");
}

void StartScreenManager::ExitGame() {
    world().app().Quit();
}

}  // namespace talvo
