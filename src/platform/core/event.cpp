/*
 * Runs an event's listeners, then its bindings, choosing each binding's argument by its source.
 */
#include "platform/core/event.h"

#include "platform/core/component.h"
#include "platform/core/method_table.h"

namespace talvo {

void Event::Invoke(Component* sender, const BindingArg& value) const {
    // Copies: a listener may add or remove listeners, or free the widget, while it runs.
    auto listeners = listeners_;
    auto bindings = bindings_;
    for (auto& listener : listeners)
        if (listener) listener();
    for (auto& binding : bindings) {
        // Looked up at this binding's turn, since an earlier call may have marked the target for
        // destruction.
        Component* target = binding.target.get();
        if (!target || !binding.method || target->IsDestroyPending()) continue;
        switch (binding.source) {
            case ArgSource::Static:
                binding.method->invoke(*target, binding.arg);
                break;
            case ArgSource::Sender:
                // Without a sender this passes a null Component*, which is a different variant
                // alternative from the empty monostate.
                binding.method->invoke(*target, BindingArg{sender});
                break;
            case ArgSource::Dynamic:
                binding.method->invoke(*target, value);
                break;
        }
    }
}

}  // namespace talvo
