/*
 * Turns parsed JSON into reflected C++ fields. ReadObject matches an object's keys to the fields a
 * walk visits, ReadValue picks a reader by the field's kind, and structs and lists lead back into
 * these two, so nesting is plain recursion. Each step down extends `where`, the place a problem is
 * reported at. A bad value adds a problem and reading goes on with the next one. Node paths,
 * record ids and event bindings are only checked for shape here, then handed to the ReferenceSink.
 */
#include "authoring/json_field_reader.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "authoring/asset_store.h"
#include "authoring/json_text.h"
#include "authoring/problem_list.h"
#include "platform/core/number_range.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"

namespace talvo {

namespace {

// Sizes, counts, indexes and places all come from numbers like these: bounded far beyond any
// screen or list, so no sum, product or conversion to a whole number made of them overflows.
constexpr NumberRange kPackNumbers{NumberKind::Real, -1e6, 1e6};
// This bound lies well inside a 32-bit int, so the cast in ReadNumberField is well defined once
// Holds has passed.
constexpr NumberRange kPackInts{NumberKind::Whole, -1e6, 1e6};

}  // namespace

using json = nlohmann::json;

namespace {

/// Gathers an object's fields by name.
class FieldCollector : public FieldVisitor {
  public:
    // Keeps the name's pointer, not a copy, so the names a walk passes must outlive the collector.
    void Visit(const char* name, FieldRef field) override { fields.emplace_back(name, field); }
    // Compares the characters, not the pointers, and the first match wins. The result points into
    // `fields`, so it is good only until another Visit makes the vector grow.
    const FieldRef* Find(const std::string& name) const {
        for (auto& [n, f] : fields)
            if (name == n) return &f;
        return nullptr;
    }
    std::vector<std::pair<const char*, FieldRef>> fields;
};

/// A readable name for a type no registry knows (a base class such as Graphic): the demangled
/// name without this project's namespace, so a message never shows a mangled symbol.
std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Copies the text before the buffer is freed, and falls back to the raw symbol when demangling
    // fails. The buffer comes from malloc, hence std::free, which accepts null.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const std::string prefix = "talvo::";
    // Searches again from the same place, because erasing moves the following text there. Every
    // occurrence goes, including those inside template arguments.
    for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at))
        name.erase(at, prefix.size());
    return name;
}

std::string Join(const std::vector<std::pair<const char*, FieldRef>>& fields) {
    std::string out;
    for (auto& [name, field] : fields) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out.empty() ? "none" : out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes "#" with six or eight hex digits and writes `out` only on success. "#FF8000" gives 1,
// 128/255 (about 0.502) and 0, and alpha keeps its preset 1.
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // A size of 7 runs i from 0 to 2 and a size of 9 runs it to 3, so `channels` is never overrun.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

// Everything but `types` is held by reference, the file name included, so all of it must outlive
// the reader. `types` may be null; ComponentTypeName then falls back to C++ names.
JsonFieldReader::JsonFieldReader(const std::string& file, ProblemList& problems, AssetStore& assets,
                                 const RecordRegistry& records, const TypeRegistry* types,
                                 ReferenceSink& refs)
    : file_(file), problems_(problems), assets_(assets), records_(records), types_(types), refs_(refs) {}

std::string JsonFieldReader::Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::string: {
            // With the replace handler, bytes that are not valid UTF-8 are substituted; the
            // default handler would throw while a problem is being reported.
            std::string text = value.dump(-1, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace);
            // The size includes the quotes and counts bytes. A longer text is cut to 60, and the
            // four characters added, closing quote included, bring it to 64.
            if (text.size() > 64) {
                text.resize(60);
                text.append("...\"");
            }
            return text;
        }
        case json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case json::value_t::object:
            return "an object";
        case json::value_t::discarded:
            return "nothing";
        default:
            return value.dump();
    }
}

std::string JsonFieldReader::RecordTypeName(const RecordRegistry& records, const std::type_info* type) {
    if (!type) return "any";
    if (auto* entry = records.Find(*type)) return entry->name;
    return ReadableTypeName(*type);
}

// A null `type` gives the plain word, so Expected reads "the path of a node with a component or
// null".
std::string JsonFieldReader::ComponentTypeName(const TypeRegistry* types, const std::type_info* type) {
    if (!type) return "component";
    if (types)
        if (auto* entry = types->Find(*type)) return entry->name;
    return ReadableTypeName(*type);
}

std::string JsonFieldReader::Expected(FieldRef field) const {
    switch (field.kind) {
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::Int:
            return "a whole number";
        case FieldKind::Float:
        case FieldKind::Double:
            return "a number";
        case FieldKind::String:
            return "a text";
        case FieldKind::Vec2:
            return "[x, y]";
        case FieldKind::Vec3:
            return "[x, y] or [x, y, z]";
        case FieldKind::Color:
            return "[r, g, b], [r, g, b, a] or \"#RRGGBB\"";
        case FieldKind::Enum: {
            // An enum without names is described as a number because ReadEnum takes nothing else
            // for it.
            if (!field.ops->enumNames) return "a whole number";
            std::string out = "one of ";
            for (int i = 0; i < field.ops->enumCount; ++i) {
                if (i) out += ", ";
                out += '"';
                out += field.ops->enumNames[i];
                out += '"';
            }
            return out;
        }
        case FieldKind::NodeRef:
            return "a node path or null";
        case FieldKind::ComponentRef:
            return "the path of a node with a " + ComponentTypeName(types_, field.ops->targetType) +
                   " or null";
        case FieldKind::Record:
            return "the id of a " + RecordTypeName(records_, field.ops->targetType) + " record or null";
        case FieldKind::Sprite:
            return "an image path in the pack or null";
        case FieldKind::AudioClip:
            return "a sound path in the pack or null";
        case FieldKind::List:
            return "an array";
        case FieldKind::Struct:
            return "an object";
        case FieldKind::Event:
            return "an array of bindings";
    }
    return "a value";
}

// Only reports; the field is not touched. It returns void so that the readers can report and leave
// in one statement.
void JsonFieldReader::Mismatch(FieldRef field, const json& value, const std::string& where) {
    problems_.Error(file_, where, Expected(field), Describe(value));
}

// Checks the range as a double, before narrowing to float. False means either no number or one out
// of range, so a caller that words these differently must test is_number itself; `out` is
// unchanged in both cases.
bool JsonFieldReader::ReadNumber(const json& value, float& out) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    if (!kPackNumbers.Holds(d)) return false;
    out = static_cast<float>(d);
    return true;
}

// Goes by the keys present in the JSON, so a field without a key keeps its value and is not
// reported. An unknown key is reported with the list of fields, and the remaining keys are still
// read.
void JsonFieldReader::ReadObject(const json& object, const Walk& walk, const std::string& typeName,
                                 const std::string& where, std::initializer_list<const char*> skip) {
    if (!object.is_object()) {
        problems_.Error(file_, where, "an object", Describe(object));
        return;
    }
    FieldCollector collector;
    walk(collector);
    for (auto& [key, value] : object.items()) {
        bool skipped = false;
        for (const char* s : skip)
            if (key == s) skipped = true;
        if (skipped) continue;
        // The key is escaped so that a slash in it can't pass for another level: "b/c" under "/a"
        // gives "/a/b~1c".
        std::string at = where + "/" + PointerToken(key);
        const FieldRef* field = collector.Find(key);
        if (!field) {
            problems_.Error(file_, at, "a field of " + typeName + " (" + Join(collector.fields) + ")",
                            json(key).dump(-1, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace));
            continue;
        }
        ReadValue(*field, value, at);
    }
}

void JsonFieldReader::ReadValue(FieldRef field, const json& value, const std::string& where) {
    switch (field.kind) {
        case FieldKind::Bool:
            if (!value.is_boolean()) return Mismatch(field, value, where);
            field.As<bool>() = value.get<bool>();
            return;
        case FieldKind::Int:
        case FieldKind::Float:
        case FieldKind::Double:
            return ReadNumberField(field, value, where);
        case FieldKind::String:
            return ReadText(field, value, where);
        case FieldKind::Vec2:
        case FieldKind::Vec3:
            return ReadVector(field, value, where);
        case FieldKind::Color:
            return ReadColor(field, value, where);
        case FieldKind::Enum:
            return ReadEnum(field, value, where);
        case FieldKind::NodeRef:
        case FieldKind::ComponentRef:
            // Null clears the pointer at once and the sink hears nothing. A path leaves the field
            // as it is until the sink settles it.
            if (value.is_null()) return field.ops->setPtr(field.ptr, nullptr);
            if (!value.is_string()) return Mismatch(field, value, where);
            refs_.NodeRef(field, value.get<std::string>(), where);
            return;
        case FieldKind::Record:
            if (value.is_null()) return field.ops->setPtr(field.ptr, nullptr);
            // An empty id is refused here, while an empty node path is passed on to the sink.
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                return Mismatch(field, value, where);
            refs_.RecordRef(field, value.get<std::string>(), where);
            return;
        case FieldKind::Sprite:
        case FieldKind::AudioClip:
            return ReadAsset(field, value, where);
        case FieldKind::List: {
            if (!value.is_array()) return Mismatch(field, value, where);
            const FieldOps& ops = *field.ops;
            // The list takes the array's length before any element is read, since element(i) needs
            // a slot to refer to. A bad element is reported at its own index, such as "/2" for the
            // third, and the others are still read.
            ops.resize(field.ptr, value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
                ReadValue(ops.element(field.ptr, i), value[i], where + "/" + std::to_string(i));
            return;
        }
        case FieldKind::Struct: {
            const FieldOps* ops = field.ops;
            void* ptr = field.ptr;
            // ReadObject itself reports a value that is no object, so there is no check here. The
            // walk is bound to this struct's address.
            ReadObject(
                value, [ops, ptr](FieldVisitor& v) { ops->walk(ptr, v); }, "this object", where);
            return;
        }
        case FieldKind::Event:
            if (!value.is_array()) return Mismatch(field, value, where);
            refs_.Bindings(field.As<Event>(), value, where);
            return;
    }
}

void JsonFieldReader::ReadNumberField(FieldRef field, const json& value, const std::string& where) {
    if (field.kind == FieldKind::Int) {
        // Goes by value, not by spelling: 3.0 is accepted as 3, while 3.5 is a mismatch.
        if (!value.is_number() || value.get<double>() != std::floor(value.get<double>()))
            return Mismatch(field, value, where);
        // Must come before the cast. 2000000 is whole but past the bound, so the problem names the
        // allowed range instead of asking for a whole number.
        if (!kPackInts.Holds(value.get<double>()))
            return problems_.Error(file_, where, kPackInts.Describe(), Describe(value));
        field.As<int>() = static_cast<int>(value.get<double>());
        return;
    }
    if (field.kind == FieldKind::Float) {
        float f = 0;
        // ReadNumber fails for two reasons, and is_number tells them apart: a number was out of
        // range, anything else has the wrong shape.
        if (!ReadNumber(value, f))
            return value.is_number() ? problems_.Error(file_, where, kPackNumbers.Describe(), Describe(value))
                                     : Mismatch(field, value, where);
        field.As<float>() = f;
        return;
    }
    // Doubles don't go through ReadNumber, which would round them to float.
    if (!value.is_number()) return Mismatch(field, value, where);
    if (!kPackNumbers.Holds(value.get<double>()))
        return problems_.Error(file_, where, kPackNumbers.Describe(), Describe(value));
    field.As<double>() = value.get<double>();
}

void JsonFieldReader::ReadText(FieldRef field, const json& value, const std::string& where) {
    if (!value.is_string()) return Mismatch(field, value, where);
    // A label draws no more than this, and no id, path or name comes near it.
    const std::string& text = value.get_ref<const std::string&>();
    // Counts bytes, not characters. A longer text is refused whole, never cut, and the field keeps
    // its old text.
    if (text.size() > Text::kMaxDrawnBytes)
        return problems_.Error(file_, where,
                               "a text of at most " + std::to_string(Text::kMaxDrawnBytes) + " bytes",
                               "a text of " + std::to_string(text.size()) + " bytes");
    field.As<std::string>() = text;
}

void JsonFieldReader::ReadVector(FieldRef field, const json& value, const std::string& where) {
    float v[3] = {0, 0, 0};
    bool isVec3 = field.kind == FieldKind::Vec3;
    // Two numbers leave the depth alone: [1, 2] read into a Vec3 whose z is 5 gives 1, 2, 5.
    if (isVec3) v[2] = field.As<Vec3>().z;
    if (value.is_array()) {
        std::size_t n = value.size();
        if (n < 2 || n > (isVec3 ? 3u : 2u)) return Mismatch(field, value, where);
        // Numbers collect in the local `v`, so a bad one halfway leaves the field untouched.
        for (std::size_t i = 0; i < n; ++i)
            if (!ReadNumber(value[i], v[i])) return Mismatch(field, value, where);
    } else if (value.is_object()) {
        const char* names[3] = {"x", "y", "z"};
        for (auto& [key, item] : value.items()) {
            int index = -1;
            // A Vec2 is matched against "x" and "y" only, so a "z" in it is a mismatch.
            for (int i = 0; i < (isVec3 ? 3 : 2); ++i)
                if (key == names[i]) index = i;
            // The index test must stay first: it keeps `v` from being indexed with -1.
            if (index < 0 || !ReadNumber(item, v[index])) return Mismatch(field, value, where);
        }
    } else {
        return Mismatch(field, value, where);
    }
    if (isVec3)
        field.As<Vec3>() = Vec3{v[0], v[1], v[2]};
    else
        field.As<Vec2>() = Vec2{v[0], v[1]};
}

void JsonFieldReader::ReadColor(FieldRef field, const json& value, const std::string& where) {
    Color c;
    if (value.is_string()) {
        if (!ParseHexColor(value.get<std::string>(), c)) return Mismatch(field, value, where);
    } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Array channels are stored as given, not divided by 255 as hex digits are. With three
        // numbers alpha stays 1, so [1, 0.5, 0] is opaque.
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); ++i)
            if (!ReadNumber(value[i], ch[i])) return Mismatch(field, value, where);
        c = {ch[0], ch[1], ch[2], ch[3]};
    } else {
        return Mismatch(field, value, where);
    }
    field.As<Color>() = c;
}

void JsonFieldReader::ReadEnum(FieldRef field, const json& value, const std::string& where) {
    const FieldOps& ops = *field.ops;
    if (value.is_string() && ops.enumNames) {
        const std::string& name = value.get_ref<const std::string&>();
        // The position in enumNames is the value stored, so the names must stand in the order of
        // the enum's values, counted from 0.
        for (int i = 0; i < ops.enumCount; ++i)
            if (name == ops.enumNames[i]) return ops.setInt(field.ptr, i);
        return Mismatch(field, value, where);
    }
    // Goes by spelling, unlike an Int field: 2 is accepted and 2.0 is a mismatch.
    if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        // With three names 2 passes and 3 is refused. Without names there is no count to check
        // against, only the range of a 32-bit int.
        if (ops.enumNames ? (n < 0 || n >= ops.enumCount) : (n < INT32_MIN || n > INT32_MAX))
            return Mismatch(field, value, where);
        return ops.setInt(field.ptr, static_cast<int>(n));
    }
    Mismatch(field, value, where);
}

void JsonFieldReader::ReadAsset(FieldRef field, const json& value, const std::string& where) {
    if (value.is_null()) return field.ops->setPtr(field.ptr, nullptr);
    if (!value.is_string()) return Mismatch(field, value, where);
    std::string error;
    const std::string& path = value.get_ref<const std::string&>();
    // The two loads return different pointer types, so both are cast to one type for the
    // conditional.
    const void* asset = field.kind == FieldKind::Sprite
                            ? static_cast<const void*>(assets_.LoadSprite(path, error))
                            : static_cast<const void*>(assets_.LoadClip(path, error));
    // The store's own reason is added after the path, and the field keeps the asset it had.
    if (!asset) return problems_.Error(file_, where, Expected(field), Describe(value) + " (" + error + ")");
    field.ops->setPtr(field.ptr, const_cast<void*>(asset));
    // The field already holds the pointer here. During a batch the sink also gets the field, path
    // and place, enough to trace a later failure back to this value.
    if (assets_.InBatch()) refs_.AssetUse(field, path, where);
}

}  // namespace talvo
