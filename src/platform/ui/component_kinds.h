#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace talvo {

/// Which of the layer's roles a component plays, worked out once per C++ type so the
/// per-frame walks (layout, drawing, hit tests) need no dynamic_cast per component.
class ComponentKinds : public WorldSystem {
  public:
    enum : std::uint32_t {
        kCanvas = 1u << 0,
        kGraphic = 1u << 1,
        kImage = 1u << 2,
        kText = 1u << 3,
        kSelectable = 1u << 4,
        kCanvasGroup = 1u << 5,
        kLayoutHook = 1u << 6,
        kLine = 1u << 7,
        kSprite = 1u << 8,
    };

    explicit ComponentKinds(World&) {}

    /// The role bits of this component's dynamic type.
    std::uint32_t Of(const Component& component) {
        const std::type_info* type = &typeid(component);
        for (auto& [t, bits] : cache_)
            if (t == type) return bits;
        std::uint32_t bits = Classify(component);
        cache_.emplace_back(type, bits);
        return bits;
    }

  private:
    static std::uint32_t Classify(const Component& component);

    std::vector<std::pair<const std::type_info*, std::uint32_t>> cache_;
};

}  // namespace talvo
