/*
 * Runs the opening steps an activity shares: look up the Fin node and the welcome panel, then hide
 * Fin. The overload with two references runs the same steps and hands the results to the caller's
 * fields.
 */
#include "activities/kit/activity_start.h"

#include "activities/kit/welcome_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"

namespace talvo {

ActivityStart ActivityStart::Begin(World& world) {
    ActivityStart found;
    found.finButton = FindFinButton(world);
    found.welcomeManager = FindWelcomeManager(world);
    HideFinButton(found.finButton);
    return found;
}

void ActivityStart::Begin(World& world, Ref<Node>& finButton, Ref<WelcomeManager>& welcomeManager) {
    ActivityStart found = Begin(world);
    // Both fields are overwritten even when nothing was found, so an earlier value does not
    // survive.
    finButton = found.finButton;
    welcomeManager = found.welcomeManager;
}

Ref<Node> ActivityStart::FindFinButton(World& world) {
    return world.FindWithTag("Fin");
}

void ActivityStart::HideFinButton(const Ref<Node>& fin) {
    if (fin) fin->SetActive(false);
}

Ref<WelcomeManager> ActivityStart::FindWelcomeManager(World& world) {
    return world.FindFirstObjectOfType<WelcomeManager>();
}

}  // namespace talvo
