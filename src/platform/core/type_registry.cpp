/*
 * Keeps the tables that turn a registered name or a C++ type into its factory, field walker and
 * rules. Entries are owned by a vector of unique_ptr, and two maps index them by raw pointer.
 * Those pointers stay good as the vector grows, because only the unique_ptrs move.
 */
#include "platform/core/type_registry.h"

namespace talvo {

const MethodInfo* ComponentType::FindMethod(const std::string& method) const {
    for (auto& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

ComponentType& TypeRegistry::Add(std::unique_ptr<ComponentType> entry) {
    ComponentType* raw = entry.get();
    // A name registered twice leads to the newer entry, while the older one stays in entries_ and
    // is still listed by All().
    byName_[raw->name] = raw;
    byType_[*raw->type] = raw;
    entries_.push_back(std::move(entry));
    return *raw;
}

const ComponentType* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Find(const std::type_info& type) const {
    // The match is on the exact type: an unregistered subclass of a registered type gives null.
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) const {
    const ComponentType* type = Find(name);
    if (!type) return nullptr;
    auto component = type->create();
    component->typeName_ = type->name;
    return component;
}

std::vector<const ComponentType*> TypeRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (auto& e : entries_) out.push_back(e.get());
    return out;
}

RecordType& RecordRegistry::Add(std::unique_ptr<RecordType> entry) {
    RecordType* raw = entry.get();
    byName_[raw->name] = raw;
    byType_[*raw->type] = raw;
    entries_.push_back(std::move(entry));
    return *raw;
}

const RecordType* RecordRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const RecordType* RecordRegistry::FindByMenuPath(const std::string& menuPath) const {
    // Scans in registration order, so the first entry with a shared path wins.
    for (auto& e : entries_)
        if (e->menuPath == menuPath) return e.get();
    return nullptr;
}

const RecordType* RecordRegistry::Find(const std::type_info& type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace talvo
