/*
 * Defines the destructor where Node is complete, as unique_ptr needs.
 */
#include "platform/core/scene.h"

#include "platform/core/node.h"

namespace talvo {

Scene::~Scene() = default;

}  // namespace talvo
