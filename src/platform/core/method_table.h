/*
 * Turns member functions of components into a table of callable entries, so a call can be made
 * from a name and a BindingArg. MethodCollector appends one MethodInfo per listed method; KindOf
 * picks its argument kind at compile time, and a lambda keeps the member pointer. When the entry
 * is invoked, Convert unpacks the argument into a local value and the method runs on the
 * component. The component passed to invoke must be of the type that listed the method.
 */
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/binding.h"

namespace talvo {

/// A method that authored bindings may call: its name, the argument it takes, and the call.
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    const std::type_info* argType = nullptr;  // the record or component type for those kinds
    std::function<void(Component&, const BindingArg&)> invoke;
};

namespace method_detail {

// Left undefined on purpose: an argument type without a specialisation fails to compile instead of
// getting a wrong kind.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgTraits<const AudioClip*> {
    static constexpr ArgKind kind = ArgKind::AudioClip;
};
template <>
struct ArgTraits<const Sprite*> {
    static constexpr ArgKind kind = ArgKind::Sprite;
};

// Returns false when the argument holds an alternative that can't become an A; `out` is then
// untouched.
template <class A>
bool Convert(const BindingArg& in, A& out) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                  std::is_same_v<D, bool> || std::is_same_v<D, const AudioClip*> ||
                  std::is_same_v<D, const Sprite*>) {
        if (auto* v = std::get_if<D>(&in)) {
            out = *v;
            return true;
        }
        // Numbers cross over between the two numeric kinds: an int 3 reaches a float parameter as
        // 3.0, while a float 2.9 reaches an int parameter as 2, cut towards zero.
        if constexpr (std::is_same_v<D, float>) {
            if (auto* i = std::get_if<int>(&in)) {
                out = static_cast<float>(*i);
                return true;
            }
        }
        if constexpr (std::is_same_v<D, int>) {
            if (auto* f = std::get_if<float>(&in)) {
                out = static_cast<int>(*f);
                return true;
            }
        }
        return false;
    } else if constexpr (std::is_pointer_v<D> &&
                         std::is_base_of_v<Record, std::remove_cv_t<std::remove_pointer_t<D>>>) {
        auto* r = std::get_if<const Record*>(&in);
        if (!r) return false;
        out = dynamic_cast<D>(*r);  // a missing or foreign record arrives as null, the method reports it
        return true;
    } else {
        static_assert(std::is_pointer_v<D>, "unsupported bound argument type");
        auto* c = std::get_if<Component*>(&in);
        if (!c) return false;
        // A component of another type becomes null here and still counts as converted, so the
        // method must accept null.
        out = dynamic_cast<D>(*c);
        return true;
    }
}

template <class A>
constexpr ArgKind KindOf() {
    using D = std::decay_t<A>;
    // Records are tested first, since the next branch takes every remaining pointer except clips
    // and sprites as a component.
    if constexpr (std::is_pointer_v<D> &&
                  std::is_base_of_v<Record, std::remove_cv_t<std::remove_pointer_t<D>>>)
        return ArgKind::Record;
    else if constexpr (std::is_pointer_v<D> && !std::is_same_v<D, const AudioClip*> &&
                       !std::is_same_v<D, const Sprite*>)
        return ArgKind::Component;
    else
        return ArgTraits<D>::kind;
}

}  // namespace method_detail

/// Collects the methods a component type lists in `Methods(m)`.
class MethodCollector {
  public:
    explicit MethodCollector(std::vector<MethodInfo>& out) : out_(out) {}

    template <class T>
    void operator()(const char* name, void (T::*method)()) {
        // The static_cast is unchecked, so the caller has to match the component to T beforehand.
        out_.push_back({name, ArgKind::None, nullptr,
                        [method](Component& c, const BindingArg&) { (static_cast<T&>(c).*method)(); }});
    }

    template <class T, class A>
    void operator()(const char* name, void (T::*method)(A)) {
        using D = std::decay_t<A>;
        const std::type_info* type = nullptr;
        // Pointer and const are stripped, so `const X*` is stored as the type of X; non-pointer
        // arguments keep null.
        if constexpr (std::is_pointer_v<D>) type = &typeid(std::remove_cv_t<std::remove_pointer_t<D>>);
        out_.push_back(
            {name, method_detail::KindOf<A>(), type, [method](Component& c, const BindingArg& arg) {
                 D value{};
                 // An argument of the wrong kind drops the call silently.
                 if (!method_detail::Convert(arg, value)) return;
                 (static_cast<T&>(c).*method)(value);
             }});
    }

  private:
    std::vector<MethodInfo>& out_;
};

}  // namespace talvo
