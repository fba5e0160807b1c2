#pragma once

#include <string>

#include "platform/input/key.h"

namespace talvo {

/// The key names of learner scripts (`key tab`, `key shift+tab`, `key enter` ...).
class ScriptKeys {
  public:
    /// False when the name is no key of the layer.
    static bool Parse(const std::string& name, Key& key, KeyModifiers& modifiers);
    static std::string Name(Key key, KeyModifiers modifiers);
};

}  // namespace talvo
