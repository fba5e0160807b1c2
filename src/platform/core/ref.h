#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/object.h"

namespace talvo {

/// A weak reference to a node or component: reads as null once its target is freed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) {        // NOLINT: a Ref is made from a pointer wherever one is at hand
        if (target) life_ = static_cast<const Object*>(target)->Life();
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    /// The target, or null once it has been freed (or was never set).
    T* get() const {
        if (!life_ || !life_->object) return nullptr;
        return static_cast<T*>(life_->object);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() { life_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace talvo
