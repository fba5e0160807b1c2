#pragma once

#include <functional>
#include <vector>

#include "platform/core/binding.h"

namespace talvo {

/// A widget event: code listeners plus authored bindings, fired in that order.
class Event {
  public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void AddBinding(Binding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<Binding>& Bindings() const { return bindings_; }
    std::vector<Binding>& Bindings() { return bindings_; }
    std::size_t ListenerCount() const { return listeners_.size(); }

    /// Fires the event. `sender` is the widget, `value` the event's own value for dynamic
    /// bindings. Listeners may change the event while it fires; the calls already taken run.
    void Invoke(Component* sender = nullptr, const BindingArg& value = {}) const;

  private:
    std::vector<Listener> listeners_;
    std::vector<Binding> bindings_;
};

}  // namespace talvo
