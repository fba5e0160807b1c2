/*
 * Looks each service up by tag first, so one already in the world is not made twice.
 */
#include "flow/singleton_manager.h"

#include "platform/core/world.h"

namespace talvo {

void SingletonManager::Awake() {
    World& w = world();
    for (const Service& service : kServices)
        if (!w.FindWithTag(service.tag)) w.Instantiate(service.templatePath);
}

}  // namespace talvo
