#pragma once

#include <string>
#include <variant>

#include "platform/core/ref.h"

namespace talvo {

class Component;
class Record;
struct AudioClip;
struct Sprite;

/// The one argument an authored binding may pass: nothing, a plain value, a record, a clip,
/// a sprite, or a component (the widget that fired, or any other).
using BindingArg = std::variant<std::monostate, std::string, int, float, bool, const Record*,
                                const AudioClip*, const Sprite*, Component*>;

/// Which argument a bindable method takes.
enum class ArgKind { None, String, Int, Float, Bool, Record, AudioClip, Sprite, Component };

/// Where a binding's argument comes from when the event fires.
enum class ArgSource {
    Static,  // the authored value in `arg`
    Sender,  // the widget that fired the event (a slider passing itself)
    Dynamic  // the event's own value (a slider's value, an input field's text)
};

struct MethodInfo;

/// An authored call: "on this event, call METHOD on TARGET with ARG".
struct Binding {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    BindingArg arg;
    ArgSource source = ArgSource::Static;
};

}  // namespace talvo
