#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field.h"
#include "platform/core/method_table.h"
#include "platform/core/play_state.h"
#include "platform/core/record.h"
#include "platform/core/rule_report.h"

namespace talvo {

/// A small table a type declares for listings such as `talvo schema`: each row as named text
/// columns, in the type's own order.
struct NamedTable {
    using Row = std::vector<std::pair<std::string, std::string>>;
    std::string name;
    std::vector<Row> rows;
};

/// Everything the layer knows of one component type, by its registered name.
struct ComponentType {
    std::string name;
    const std::type_info* type = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    void (*walk)(Component&, FieldVisitor&) = nullptr;
    /// The type's authoring rules (`static void Rules(const T&, RuleReport&)`), or null.
    void (*rules)(const Component&, RuleReport&) = nullptr;
    /// The type's declared tables: "selection" from `static Selection()` (rows that offer
    /// `Describe()`), then those of `static std::vector<NamedTable> Tables()`; null without any.
    std::vector<NamedTable> (*tables)() = nullptr;
    /// What a scripted player reads off it (`static PlayProgress Progress(const T&)`,
    /// `static PlayChoice Choice(const T&)`), or null.
    PlayProgress (*progress)(const Component&) = nullptr;
    PlayChoice (*choice)(const Component&) = nullptr;
    std::vector<MethodInfo> methods;

    const MethodInfo* FindMethod(const std::string& method) const;
};

/// Component types by name and by C++ type: factories, fields (for loading, cloning and
/// checking) and bindable methods.
class TypeRegistry {
  public:
    /// Registers T under `name`. T must be copyable (templates are cloned by copy) and may
    /// list `template <class V> void Fields(V&)`, `template <class M> static void Methods(M&)`
    /// and `static void Rules(const T&, RuleReport&)`.
    template <class T>
    ComponentType& Register(const std::string& name) {
        auto entry = std::make_unique<ComponentType>();
        entry->name = name;
        entry->type = &typeid(T);
        entry->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        entry->clone = [](const Component& c) {
            return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
        };
        entry->walk = [](Component& c, FieldVisitor& v) {
            if constexpr (requires(T & t, FieldWalker & w) { t.Fields(w); })
                WalkFields(static_cast<T&>(c), v);
        };
        if constexpr (requires(const T& t, RuleReport& r) { T::Rules(t, r); })
            entry->rules = [](const Component& c, RuleReport& r) { T::Rules(static_cast<const T&>(c), r); };
        if constexpr (
            requires { T::Selection().begin()->Describe(); } || requires { T::Tables(); })
            entry->tables = [] {
                std::vector<NamedTable> tables;
                if constexpr (requires { T::Selection().begin()->Describe(); }) {
                    NamedTable selection{"selection", {}};
                    for (const auto& row : T::Selection()) selection.rows.push_back(row.Describe());
                    tables.push_back(std::move(selection));
                }
                if constexpr (requires { T::Tables(); })
                    for (NamedTable& table : T::Tables()) tables.push_back(std::move(table));
                return tables;
            };
        if constexpr (requires(const T& t) { T::Progress(t); })
            entry->progress = [](const Component& c) { return T::Progress(static_cast<const T&>(c)); };
        if constexpr (requires(const T& t) { T::Choice(t); })
            entry->choice = [](const Component& c) { return T::Choice(static_cast<const T&>(c)); };
        if constexpr (requires(MethodCollector & m) { T::Methods(m); }) {
            MethodCollector collector(entry->methods);
            T::Methods(collector);
        }
        return Add(std::move(entry));
    }

    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(const std::type_info& type) const;
    /// The entry of a component's dynamic type (null when unregistered).
    const ComponentType* TypeOf(const Component& component) const { return Find(typeid(component)); }
    /// A new component of the named type, with its type name set; null when unknown.
    std::unique_ptr<Component> Create(const std::string& name) const;
    std::vector<const ComponentType*> All() const;

  private:
    ComponentType& Add(std::unique_ptr<ComponentType> entry);

    std::vector<std::unique_ptr<ComponentType>> entries_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

/// Everything known of one content record type.
struct RecordType {
    std::string name;      // "ScriptableFlow"
    std::string menuPath;  // "TalvoData/Game Flow"
    const std::type_info* type = nullptr;
    std::unique_ptr<Record> (*create)() = nullptr;
    void (*walk)(Record&, FieldVisitor&) = nullptr;
    /// The type's authoring rules (`static void Rules(const T&, RuleReport&)`), or null.
    void (*rules)(const Record&, RuleReport&) = nullptr;
};

/// Content record types by name, by authoring menu path and by C++ type. A record type may list
/// `template <class V> void Fields(V&)` and `static void Rules(const T&, RuleReport&)`.
class RecordRegistry {
  public:
    template <class T>
    RecordType& Register(const std::string& name, const std::string& menuPath) {
        auto entry = std::make_unique<RecordType>();
        entry->name = name;
        entry->menuPath = menuPath;
        entry->type = &typeid(T);
        entry->create = [] { return std::unique_ptr<Record>(std::make_unique<T>()); };
        entry->walk = [](Record& r, FieldVisitor& v) {
            if constexpr (requires(T & t, FieldWalker & w) { t.Fields(w); })
                WalkFields(static_cast<T&>(r), v);
        };
        if constexpr (requires(const T& t, RuleReport& report) { T::Rules(t, report); })
            entry->rules = [](const Record& r, RuleReport& report) {
                T::Rules(static_cast<const T&>(r), report);
            };
        return Add(std::move(entry));
    }

    const RecordType* Find(const std::string& name) const;
    const RecordType* FindByMenuPath(const std::string& menuPath) const;
    const RecordType* Find(const std::type_info& type) const;
    const RecordType* TypeOf(const Record& record) const { return Find(typeid(record)); }
    const std::vector<std::unique_ptr<RecordType>>& All() const { return entries_; }

  private:
    RecordType& Add(std::unique_ptr<RecordType> entry);

    std::vector<std::unique_ptr<RecordType>> entries_;
    std::unordered_map<std::string, RecordType*> byName_;
    std::unordered_map<std::type_index, RecordType*> byType_;
};

}  // namespace talvo
