/*
 * Turns fields into JSON and back by switching on each field's kind. A struct is walked with a
 * visitor, whose Visit calls the static Read or Write again for the fields inside, so nested lists
 * and structs are handled by recursion. The path text grows on the way down, as in
 * "hero.items[2]", and one shared `problems` list gathers what did not fit or cannot be saved. A
 * part that fails is reported and passed over while the rest goes on.
 */
#include "platform/save/save_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace talvo {
namespace {

using json = nlohmann::ordered_json;

const char* KindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "a bool";
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Float:
        case FieldKind::Double:
            return "a number";
        case FieldKind::String:
            return "a text";
        case FieldKind::Vec2:
            return "a list of 2 numbers";
        case FieldKind::Vec3:
            return "a list of 3 numbers";
        case FieldKind::Color:
            return "a list of 4 numbers";
        case FieldKind::Enum:
            return "an integer or an enum name";
        case FieldKind::List:
            return "a list";
        case FieldKind::Struct:
            return "an object";
        default:
            return "a kind that save files do not hold";
    }
}

// Kinds are savable unless listed here, so a new kind needs either an entry here or a case in both
// Read and Write.
bool IsSavable(FieldKind kind) {
    switch (kind) {
        case FieldKind::NodeRef:
        case FieldKind::ComponentRef:
        case FieldKind::Record:
        case FieldKind::Sprite:
        case FieldKind::AudioClip:
        case FieldKind::Event:
            return false;
        default:
            return true;
    }
}

json FloatJson(float f) {
    // JSON has no NaN or infinity. The null does not read back as a number, so loading reports it
    // and leaves the field as it was.
    if (!std::isfinite(f)) return nullptr;
    // The shortest text that reads back as the same float: 0.1f is saved as 0.1.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc()) return static_cast<double>(f);
    // Widening 0.1f straight to a double would save it as 0.10000000149011612; the double nearest
    // to the short text is saved as 0.1. to_chars writes no ending zero, so strtod gets a
    // std::string.
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

// Checks the length and every element before writing, so `out` is filled whole or not at all.
bool ReadFloats(const json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (const auto& e : j)
        if (!e.is_number()) return false;
    for (std::size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
    return true;
}

// Takes 3 and 3.0 but not 3.5, and leaves `out` alone on failure.
bool ReadInt(const json& j, int& out) {
    double v;
    if (j.is_number_integer()) {
        // Asked first, since a value above the 64-bit signed range would wrap when read as signed:
        // 18446744073709551615 would come out as -1 and pass the check.
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        auto s = j.get<std::int64_t>();
        if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(s);
        return true;
    }
    if (!j.is_number_float()) return false;
    v = j.get<double>();
    // NaN differs from its own floor and infinity falls outside the range, so both are refused
    // before the cast, which is undefined for values an int cannot hold.
    if (v != std::floor(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}

// Fills a struct's fields, each from the key of the same name in one JSON object. Keys no field
// asks for are ignored.
class JsonReader : public FieldVisitor {
  public:
    JsonReader(const json& object, std::string where, std::vector<std::string>& problems)
        : object_(object), where_(std::move(where)), problems_(problems) {}

    void Visit(const char* name, FieldRef field) override {
        auto it = object_.find(name);
        // A missing key is not a problem: the field keeps its value, so a file saved before the
        // field existed still loads.
        if (it == object_.end()) return;
        Read(*it, field, where_.empty() ? std::string(name) : where_ + "." + name, problems_);
    }

    /// False when `j` does not fit the field itself (its parts may still have been reported).
    static bool Read(const json& j, FieldRef f, const std::string& where,
                     std::vector<std::string>& problems) {
        bool ok = true;
        switch (f.kind) {
            case FieldKind::Bool:
                // The condition both stores the type check in `ok` for the report at the end and
                // guards the write, so a misfit leaves the field alone.
                if ((ok = j.is_boolean())) f.As<bool>() = j.get<bool>();
                break;
            case FieldKind::Int:
                ok = ReadInt(j, f.As<int>());
                break;
            case FieldKind::Float:
                if ((ok = j.is_number())) f.As<float>() = j.get<float>();
                break;
            case FieldKind::Double:
                if ((ok = j.is_number())) f.As<double>() = j.get<double>();
                break;
            case FieldKind::String:
                if ((ok = j.is_string())) f.As<std::string>() = j.get<std::string>();
                break;
            case FieldKind::Vec2: {
                float v[2];
                if ((ok = ReadFloats(j, v, 2))) f.As<Vec2>() = Vec2{v[0], v[1]};
                break;
            }
            case FieldKind::Vec3: {
                float v[3];
                if ((ok = ReadFloats(j, v, 3))) {
                    Vec3& out = f.As<Vec3>();
                    out.x = v[0];
                    out.y = v[1];
                    out.z = v[2];
                }
                break;
            }
            case FieldKind::Color: {
                float v[4];
                if ((ok = ReadFloats(j, v, 4))) {
                    Color& out = f.As<Color>();
                    out.r = v[0];
                    out.g = v[1];
                    out.b = v[2];
                    out.a = v[3];
                }
                break;
            }
            case FieldKind::Enum: {
                int value = 0;
                ok = false;
                // A number is taken as it is, without a look at the names, since Write saves
                // values outside the names as numbers.
                if (ReadInt(j, value)) {
                    ok = true;
                } else if (j.is_string() && f.ops->enumNames) {
                    for (int i = 0; i < f.ops->enumCount; ++i)
                        if (j.get<std::string>() == f.ops->enumNames[i]) {
                            // The value is the name's position: with the names "Red" and "Green",
                            // the text "Green" gives 1.
                            value = i;
                            ok = true;
                        }
                }
                if (ok) f.ops->setInt(f.ptr, value);
                break;
            }
            case FieldKind::List:
                if ((ok = j.is_array() && IsSavable(f.ops->elementKind))) {
                    // Fresh elements, so nothing of what the list held before lingers.
                    f.ops->resize(f.ptr, 0);
                    f.ops->resize(f.ptr, j.size());
                    // An element that does not fit is reported under its own index and stays as
                    // resize made it; the list itself still counts as read.
                    for (std::size_t i = 0; i < j.size(); ++i)
                        Read(j[i], f.ops->element(f.ptr, i), where + "[" + std::to_string(i) + "]", problems);
                }
                break;
            case FieldKind::Struct:
                if ((ok = j.is_object())) {
                    // Misfits inside the object are reported by the nested reader and do not make
                    // this Read false, which is how SaveStore tells PartlyRead from WrongShape.
                    JsonReader nested(j, where, problems);
                    f.ops->walk(f.ptr, nested);
                }
                break;
            default:
                ok = false;
                break;
        }
        if (!ok) problems.push_back("field " + where + " expects " + KindName(f.kind) + "; kept as it was");
        return ok;
    }

  private:
    const json& object_;
    std::string where_;
    std::vector<std::string>& problems_;
};

// Adds a struct's fields to one JSON object in the order the walk visits them, which the ordered
// type keeps.
class JsonWriter : public FieldVisitor {
  public:
    JsonWriter(json& object, std::string where, std::vector<std::string>& problems)
        : object_(object), where_(std::move(where)), problems_(problems) {}

    void Visit(const char* name, FieldRef field) override {
        std::string where = where_.empty() ? std::string(name) : where_ + "." + name;
        // The key is left out altogether, so a later load finds nothing to read and the reference
        // keeps its value.
        if (!IsSavable(field.kind)) {
            problems_.push_back("field " + where + " is a reference and is not saved");
            return;
        }
        object_[name] = Write(field, where, problems_);
    }

    static json Write(FieldRef f, const std::string& where, std::vector<std::string>& problems) {
        switch (f.kind) {
            case FieldKind::Bool:
                return f.As<bool>();
            case FieldKind::Int:
                return f.As<int>();
            case FieldKind::Float:
                return FloatJson(f.As<float>());
            case FieldKind::Double: {
                double d = f.As<double>();
                return std::isfinite(d) ? json(d) : json(nullptr);
            }
            case FieldKind::String:
                return f.As<std::string>();
            case FieldKind::Vec2: {
                const Vec2& v = f.As<Vec2>();
                return json::array({FloatJson(v.x), FloatJson(v.y)});
            }
            case FieldKind::Vec3: {
                const Vec3& v = f.As<Vec3>();
                return json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
            }
            case FieldKind::Color: {
                const Color& c = f.As<Color>();
                return json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
            }
            case FieldKind::Enum: {
                int value = f.ops->getInt(f.ptr);
                // Saved by name, a value survives a reordering of the enum, but a renamed entry no
                // longer matches on loading.
                if (f.ops->enumNames && value >= 0 && value < f.ops->enumCount)
                    return f.ops->enumNames[value];
                return value;
            }
            case FieldKind::List: {
                json list = json::array();
                // Gives an empty list instead of dropping the key. Read refuses such a list before
                // it touches the field, so the empty one does not clear it.
                if (!IsSavable(f.ops->elementKind)) {
                    problems.push_back("field " + where + " is a list of references and is not saved");
                    return list;
                }
                std::size_t n = f.ops->size(f.ptr);
                for (std::size_t i = 0; i < n; ++i)
                    list.push_back(
                        Write(f.ops->element(f.ptr, i), where + "[" + std::to_string(i) + "]", problems));
                return list;
            }
            case FieldKind::Struct: {
                json object = json::object();
                JsonWriter nested(object, where, problems);
                f.ops->walk(f.ptr, nested);
                return object;
            }
            default:
                return nullptr;
        }
    }

  private:
    json& object_;
    std::string where_;
    std::vector<std::string>& problems_;
};

}  // namespace

bool SaveJson::Savable(FieldKind kind) {
    return IsSavable(kind);
}

bool SaveJson::Read(const json& j, FieldRef field, const std::string& where,
                    std::vector<std::string>& problems) {
    return JsonReader::Read(j, field, where, problems);
}

json SaveJson::Write(FieldRef field, const std::string& where, std::vector<std::string>& problems) {
    return JsonWriter::Write(field, where, problems);
}

}  // namespace talvo
