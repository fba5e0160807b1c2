#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/record.h"
#include "platform/core/ref.h"

namespace talvo {

class Node;
class Component;
struct AudioClip;
struct Sprite;
class FieldVisitor;

/// What an authored field holds. One reflection serves loading, cloning, checking and dumps.
enum class FieldKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Color,
    Enum,          // an enum stored as int, with optional names
    NodeRef,       // Ref<Node>
    ComponentRef,  // Ref<T> for a component type T
    Record,        // const T* for a record type T
    Sprite,        // const Sprite*
    AudioClip,     // const AudioClip*
    List,          // std::vector of any of these
    Struct,        // a plain struct with its own Fields()
    Event          // a widget event with authored bindings
};

struct FieldRef;

/// Kind-specific operations behind a FieldRef (one static table per C++ type).
struct FieldOps {
    // ComponentRef / Record: does this object fit the field's type? What is that type?
    bool (*acceptsComponent)(Component*) = nullptr;
    bool (*acceptsRecord)(const Record*) = nullptr;
    const std::type_info* targetType = nullptr;
    // ComponentRef / NodeRef / Record / Sprite / AudioClip: read and write the pointer.
    void* (*getPtr)(const void* field) = nullptr;
    void (*setPtr)(void* field, void* value) = nullptr;
    // Enum
    int (*getInt)(const void* field) = nullptr;
    void (*setInt)(void* field, int value) = nullptr;
    const char* const* enumNames = nullptr;
    int enumCount = 0;
    // List
    std::size_t (*size)(const void* field) = nullptr;
    void (*resize)(void* field, std::size_t n) = nullptr;
    FieldRef (*element)(void* field, std::size_t i) = nullptr;
    FieldKind elementKind = FieldKind::Bool;
    // Struct
    void (*walk)(void* field, FieldVisitor& visitor) = nullptr;
};

/// A typed handle on one field of one object.
struct FieldRef {
    FieldKind kind;
    void* ptr;
    const FieldOps* ops;

    template <class T>
    T& As() const {
        return *static_cast<T*>(ptr);
    }
};

/// Receives the fields of an object, by name, in their declared order.
class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const char* name, FieldRef field) = 0;
};

/// Names for an enum used as an authored field; specialise with TALVO_ENUM_NAMES at
/// `namespace talvo` scope, next to the enum.
template <class E>
struct EnumNames {
    static constexpr const char* const* names = nullptr;
    static constexpr int count = 0;
};

#define TALVO_ENUM_NAMES(Type, ...)                                     \
    template <>                                                         \
    struct EnumNames<Type> {                                            \
        static constexpr const char* const list[] = {__VA_ARGS__};      \
        static constexpr const char* const* names = list;               \
        static constexpr int count = static_cast<int>(std::size(list)); \
    }

class FieldWalker;

namespace field_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<
    T, std::void_t<decltype(std::declval<T&>().template Fields<FieldWalker>(std::declval<FieldWalker&>()))>>
    : std::true_type {};

}  // namespace field_detail

template <class T>
FieldRef MakeFieldRef(T& field);

/// The visitor handed to `Fields(v)`: it turns each typed field into a FieldRef.
class FieldWalker {
  public:
    explicit FieldWalker(FieldVisitor& visitor) : visitor_(visitor) {}

    template <class T>
    void operator()(const char* name, T& field) {
        visitor_.Visit(name, MakeFieldRef(field));
    }

  private:
    FieldVisitor& visitor_;
};

/// Visits every authored field of `object` (anything with a `Fields` template).
template <class T>
void WalkFields(T& object, FieldVisitor& visitor) {
    FieldWalker walker(visitor);
    object.Fields(walker);
}

namespace field_detail {

template <class T>
const FieldOps* OpsFor();

template <class P>
const FieldOps* PointerOps() {
    static const FieldOps ops = [] {
        FieldOps o;
        o.getPtr = [](const void* f) -> void* {
            return const_cast<void*>(static_cast<const void*>(*static_cast<P const*>(f)));
        };
        o.setPtr = [](void* f, void* v) { *static_cast<P*>(f) = static_cast<P>(v); };
        return o;
    }();
    return &ops;
}

}  // namespace field_detail

template <class T>
FieldRef MakeFieldRef(T& field) {
    using namespace field_detail;
    if constexpr (std::is_same_v<T, bool>) {
        return {FieldKind::Bool, &field, nullptr};
    } else if constexpr (std::is_same_v<T, int>) {
        return {FieldKind::Int, &field, nullptr};
    } else if constexpr (std::is_same_v<T, float>) {
        return {FieldKind::Float, &field, nullptr};
    } else if constexpr (std::is_same_v<T, double>) {
        return {FieldKind::Double, &field, nullptr};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {FieldKind::String, &field, nullptr};
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return {FieldKind::Vec2, &field, nullptr};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return {FieldKind::Vec3, &field, nullptr};
    } else if constexpr (std::is_same_v<T, Color>) {
        return {FieldKind::Color, &field, nullptr};
    } else if constexpr (std::is_enum_v<T>) {
        static const FieldOps ops = [] {
            FieldOps o;
            o.getInt = [](const void* f) { return static_cast<int>(*static_cast<const T*>(f)); };
            o.setInt = [](void* f, int v) { *static_cast<T*>(f) = static_cast<T>(v); };
            o.enumNames = EnumNames<T>::names;
            o.enumCount = EnumNames<T>::count;
            return o;
        }();
        return {FieldKind::Enum, &field, &ops};
    } else if constexpr (std::is_same_v<T, Ref<Node>>) {
        static const FieldOps ops = [] {
            FieldOps o;
            o.targetType = &typeid(typename IsRef<T>::Target);  // dependent: Node may be incomplete here
            o.getPtr = [](const void* f) -> void* { return static_cast<const Ref<Node>*>(f)->get(); };
            o.setPtr = [](void* f, void* v) { *static_cast<Ref<Node>*>(f) = static_cast<Node*>(v); };
            return o;
        }();
        return {FieldKind::NodeRef, &field, &ops};
    } else if constexpr (IsRef<T>::value) {
        using C = typename IsRef<T>::Target;
        static const FieldOps ops = [] {
            FieldOps o;
            o.targetType = &typeid(C);
            o.acceptsComponent = [](Component* c) { return dynamic_cast<C*>(c) != nullptr; };
            // Stored and returned as Component* so callers never cast across the hierarchy by hand.
            o.getPtr = [](const void* f) -> void* {
                return static_cast<Component*>(static_cast<const Ref<C>*>(f)->get());
            };
            o.setPtr = [](void* f, void* v) {
                *static_cast<Ref<C>*>(f) = dynamic_cast<C*>(static_cast<Component*>(v));
            };
            return o;
        }();
        return {FieldKind::ComponentRef, &field, &ops};
    } else if constexpr (std::is_same_v<T, const Sprite*>) {
        return {FieldKind::Sprite, &field, PointerOps<const Sprite*>()};
    } else if constexpr (std::is_same_v<T, const AudioClip*>) {
        return {FieldKind::AudioClip, &field, PointerOps<const AudioClip*>()};
    } else if constexpr (std::is_pointer_v<T>) {
        using R = std::remove_const_t<std::remove_pointer_t<T>>;
        static_assert(std::is_base_of_v<Record, R>, "a pointer field must point at a record, sprite or clip");
        static const FieldOps ops = [] {
            FieldOps o;
            o.targetType = &typeid(R);
            o.acceptsRecord = [](const Record* r) { return dynamic_cast<const R*>(r) != nullptr; };
            o.getPtr = [](const void* f) -> void* {
                return const_cast<Record*>(static_cast<const Record*>(*static_cast<const R* const*>(f)));
            };
            o.setPtr = [](void* f, void* v) {
                *static_cast<const R**>(f) = dynamic_cast<const R*>(static_cast<const Record*>(v));
            };
            return o;
        }();
        return {FieldKind::Record, &field, &ops};
    } else if constexpr (std::is_same_v<T, Event>) {
        return {FieldKind::Event, &field, nullptr};
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        static const FieldOps ops = [] {
            FieldOps o;
            o.size = [](const void* f) { return static_cast<const T*>(f)->size(); };
            o.resize = [](void* f, std::size_t n) { static_cast<T*>(f)->resize(n); };
            o.element = [](void* f, std::size_t i) { return MakeFieldRef((*static_cast<T*>(f))[i]); };
            E probe{};
            o.elementKind = MakeFieldRef(probe).kind;
            return o;
        }();
        return {FieldKind::List, &field, &ops};
    } else {
        static_assert(HasFields<T>::value, "unsupported field type: give it a Fields() template");
        static const FieldOps ops = [] {
            FieldOps o;
            o.targetType = &typeid(T);
            o.walk = [](void* f, FieldVisitor& v) { WalkFields(*static_cast<T*>(f), v); };
            return o;
        }();
        return {FieldKind::Struct, &field, &ops};
    }
}

}  // namespace talvo
