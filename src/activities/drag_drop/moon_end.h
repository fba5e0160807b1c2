#pragma once

#include <string>

#include "platform/core/component.h"

namespace talvo {

/// Marks a place of the moon cycle that waits for a phase: the name of the phase that belongs
/// there. Added at run time to the places that are not clues.
class MoonEnd : public Component {
  public:
    std::string moonPhaseName;

    const std::string& MoonPhaseName() const { return moonPhaseName; }
    void SetMoonPhaseName(std::string name) { moonPhaseName = std::move(name); }

    template <class V>
    void Fields(V& v) {
        v("moonPhaseName", moonPhaseName);
    }
};

}  // namespace talvo
