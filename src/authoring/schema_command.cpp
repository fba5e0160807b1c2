/*
 * Describes each registered record and component type as one JSON document. RunSchemaCommand fills
 * the registries first, then makes one fresh value of each type and has the type's walk hand its
 * fields to a FieldDescriber, which appends an entry for each to the array it was given. Lists and
 * structs lead back into the describer, so nesting in the output follows nesting in the type.
 * References are written by registered name, so registration has to be complete before the first
 * walk. The json alias keeps keys in insertion order, so the order of the assignments is the order
 * of the output.
 */
#include "authoring/schema_command.h"

#include <nlohmann/json.hpp>

#include "activities/game_types.h"
#include "activities/kit/comparison_words.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/layer/platform_types.h"

namespace talvo {

using json = nlohmann::ordered_json;

namespace {

// These words are part of the printed format, and some differ from the enumerator ("text" for
// String, "colour" for Color, "clip" for AudioClip), so a change here changes what a reader of the
// schema has to match.
const char* KindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::Double:
            return "double";
        case FieldKind::String:
            return "text";
        case FieldKind::Vec2:
            return "vec2";
        case FieldKind::Vec3:
            return "vec3";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::NodeRef:
            return "node";
        case FieldKind::ComponentRef:
            return "component";
        case FieldKind::Record:
            return "record";
        case FieldKind::Sprite:
            return "sprite";
        case FieldKind::AudioClip:
            return "clip";
        case FieldKind::List:
            return "list";
        case FieldKind::Struct:
            return "struct";
        case FieldKind::Event:
            return "event";
    }
    // Reached only by a value without a case above. The switch has no default, which lets a
    // compiler that checks enum switches point out a new kind.
    return "";
}

const char* ArgName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::String:
            return "text";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Record:
            return "record";
        case ArgKind::AudioClip:
            return "clip";
        case ArgKind::Sprite:
            return "sprite";
        case ArgKind::Component:
            return "component";
    }
    return "";
}

/// Describes the fields of one fresh value: name, kind, and for references and lists what they
/// hold (by registered type name).
class FieldDescriber : public FieldVisitor {
  public:
    FieldDescriber(const RecordRegistry& records, const TypeRegistry& types, json& out)
        : records_(records), types_(types), out_(out) {}

    void Visit(const char* name, FieldRef field) override {
        json entry = Describe(field);
        entry["name"] = name;
        // Describe starts its object with the kind, and keys keep their insertion order, so the
        // entry is copied into an object that starts with the name: {"kind": "int", "name": "x"}
        // becomes {"name": "x", "kind": "int"}.
        json ordered = {{"name", name}};
        for (auto& [key, value] : entry.items())
            if (key != "name") ordered[key] = value;
        out_.push_back(std::move(ordered));
    }

  private:
    // Works without a name, because a list's element has none; Visit adds the name for real
    // fields.
    json Describe(FieldRef field) {
        json entry = {{"kind", KindName(field.kind)}};
        switch (field.kind) {
            case FieldKind::Record:
            case FieldKind::ComponentRef:
                entry["type"] = TypeName(field.ops->targetType);
                break;
            case FieldKind::Enum: {
                json names = json::array();
                // A field without enumNames ends the loop at once and gets an empty "values"
                // array.
                for (int i = 0; field.ops->enumNames && i < field.ops->enumCount; ++i)
                    names.push_back(field.ops->enumNames[i]);
                entry["values"] = names;
                break;
            }
            case FieldKind::List: {
                // A fresh value's lists are empty: look at one element, then drop it again.
                std::size_t size = field.ops->size(field.ptr);
                // With size 0 the list grows to 1, element 0 is described, and the list shrinks
                // back to 0. The shrink has to come after Describe, which reads the element in
                // place, nested lists and structs included.
                field.ops->resize(field.ptr, size + 1);
                entry["element"] = Describe(field.ops->element(field.ptr, size));
                field.ops->resize(field.ptr, size);
                break;
            }
            case FieldKind::Struct: {
                json fields = json::array();
                // The inner describer writes to its own array, so a struct's fields end up under
                // this entry and not beside it.
                FieldDescriber inner(records_, types_, fields);
                field.ops->walk(field.ptr, inner);
                entry["fields"] = fields;
                break;
            }
            default:
                break;
        }
        return entry;
    }
    // Looks among the records first, then among the components. A null type or one found nowhere
    // gives an empty string, so the "type" key is still written.
    std::string TypeName(const std::type_info* type) const {
        if (!type) return "";
        if (const RecordType* r = records_.Find(*type)) return r->name;
        if (const ComponentType* c = types_.Find(*type)) return c->name;
        // A field that takes a record of any type (a flow's named content).
        if (*type == typeid(Record)) return "Record";
        return "";
    }

    const RecordRegistry& records_;
    const TypeRegistry& types_;
    json& out_;
};

// Turns each row into an object keyed by column name. A type without a tables function gives an
// empty object, and of two tables with the same name the later one would replace the earlier.
json Tables(const ComponentType& type) {
    json tables = json::object();
    if (!type.tables) return tables;
    for (const NamedTable& table : type.tables()) {
        json rows = json::array();
        for (const NamedTable::Row& row : table.rows) {
            json columns = json::object();
            for (const auto& [column, value] : row) columns[column] = value;
            rows.push_back(columns);
        }
        tables[table.name] = rows;
    }
    return tables;
}

}  // namespace

int RunSchemaCommand(const std::vector<std::string>& args, std::ostream& out,
                     const std::function<void(TypeRegistry&)>& registerTypes) {
    // The command takes no arguments, so any argument ends it here, before anything is registered.
    if (!args.empty()) {
        out << "usage: talvo schema\n";
        return 2;
    }
    RecordRegistry records;
    RegisterGame({.records = &records});
    World world;
    RegisterPlatformTypes(world.types());
    // Calling an empty std::function throws, so a caller with no types to add may pass an empty
    // one.
    if (registerTypes) registerTypes(world.types());
    const TypeRegistry& types = world.types();

    // Both keys are made up front, so they appear even when a registry is empty, with records
    // ahead of components.
    json doc = {{"records", json::object()}, {"components", json::object()}};
    for (const auto& type : records.All()) {
        json fields = json::array();
        std::unique_ptr<Record> fresh = type->create();
        // The describer holds a reference to `fields`, so the array is complete only once walk
        // returns, and it is copied into the document after that.
        FieldDescriber describer(records, types, fields);
        type->walk(*fresh, describer);
        doc["records"][type->name] = {
            {"menuPath", type->menuPath}, {"rules", type->rules != nullptr}, {"fields", fields}};
    }
    for (const ComponentType* type : types.All()) {
        json fields = json::array();
        std::unique_ptr<Component> fresh = type->create();
        FieldDescriber describer(records, types, fields);
        type->walk(*fresh, describer);
        // Starts as an array so that a component without methods prints [] and not null.
        json methods = json::array();
        for (const MethodInfo& m : type->methods)
            methods.push_back({{"name", m.name}, {"arg", ArgName(m.arg)}});
        doc["components"][type->name] = {{"fields", fields},
                                         {"methods", methods},
                                         {"rules", type->rules != nullptr},
                                         {"tables", Tables(*type)}};
    }
    json words = json::object();
    for (const auto& [symbol, word] : ComparisonWords::Words()) words[symbol] = word;
    doc["comparisonWords"] = words;
    out << doc.dump(1) << "\n";
    return 0;
}

}  // namespace talvo
