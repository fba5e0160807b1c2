#include "platform/save/save_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace talvo {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string DefaultRoot() {
    if (std::string dir = Env("TALVO_DATA_DIR"); !dir.empty()) return dir;
    // Relative XDG paths are to be ignored, as the base-directory rules say.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "talvo").string();
    std::string home = Env("HOME");
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    if (home.empty()) return {};
    return (fs::path(home) / ".local" / "share" / "talvo").string();
}

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

struct Resolved {
    fs::path full;
    std::string error;
};

Resolved Resolve(const std::string& root, const std::string& path) {
    if (root.empty()) return {{}, "Save file " + Quote(path) + " refused: no user data folder is known"};
    fs::path rel(path);
    if (path.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        return {{}, "Save file " + Quote(path) + " refused: the path must be relative to the data folder"};
    for (const auto& part : rel)
        if (part == "..")
            return {{}, "Save file " + Quote(path) + " refused: the path leaves the data folder"};
    rel = rel.lexically_normal();
    if (!rel.has_filename() || rel == ".")
        return {{}, "Save file " + Quote(path) + " refused: the path names no file"};
    return {fs::path(root) / rel, {}};
}

// --- reading a file ---

struct Document {
    json doc = json::object();
    bool found = false;    // a readable file was there
    bool blocked = false;  // a bad file is still in the way: it must not be written over
    std::string problem;   // what was wrong with the file (already handled as said)
};

/// Renames a bad file to the first free "NAME.corrupt-N"; returns the new name, or "" on failure.
std::string MoveAside(const fs::path& full) {
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = full;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(full, aside, ec);
        return ec ? std::string() : aside.filename().string();
    }
    return {};
}

Document ReadDocument(const fs::path& full, const std::string& path) {
    Document d;
    std::error_code ec;
    fs::file_status status = fs::status(full, ec);
    if (!fs::exists(status)) return d;
    if (!fs::is_regular_file(status)) {
        d.blocked = true;
        d.problem = "Save file " + Quote(path) + " is not a regular file";
        return d;
    }
    std::string reason;
    std::ifstream in(full, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || in.bad()) {
        reason = "it cannot be read";
    } else {
        try {
            d.doc = json::parse(text);
            if (!d.doc.is_object()) reason = "it does not hold an object of keys";
        } catch (const json::exception& e) {
            reason = e.what();
        }
    }
    if (reason.empty()) {
        d.found = true;
        return d;
    }
    d.doc = json::object();
    std::string aside = MoveAside(full);
    if (aside.empty()) {
        d.blocked = true;
        d.problem = "Save file " + Quote(path) + " is unreadable (" + reason +
                    ") and could not be moved aside; it is left as it is";
    } else {
        fs::path asidePath = fs::path(path).parent_path() / aside;
        d.problem = "Save file " + Quote(path) + " is unreadable (" + reason + "); kept as " +
                    Quote(asidePath.string()) + " and started afresh";
    }
    return d;
}

// --- JSON <-> fields ---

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

bool Savable(FieldKind kind) {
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
    if (!std::isfinite(f)) return nullptr;
    // The shortest text that reads back as the same float: 0.1f is saved as 0.1.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc()) return static_cast<double>(f);
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

bool ReadFloats(const json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (const auto& e : j)
        if (!e.is_number()) return false;
    for (std::size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
    return true;
}

bool ReadInt(const json& j, int& out) {
    double v;
    if (j.is_number_integer()) {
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
    if (v != std::floor(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}

class JsonReader : public FieldVisitor {
  public:
    JsonReader(const json& object, std::string where, std::vector<std::string>& problems)
        : object_(object), where_(std::move(where)), problems_(problems) {}

    void Visit(const char* name, FieldRef field) override {
        auto it = object_.find(name);
        if (it == object_.end()) return;
        Read(*it, field, where_.empty() ? std::string(name) : where_ + "." + name, problems_);
    }

    /// False when `j` does not fit the field itself (its parts may still have been reported).
    static bool Read(const json& j, FieldRef f, const std::string& where,
                     std::vector<std::string>& problems) {
        bool ok = true;
        switch (f.kind) {
            case FieldKind::Bool:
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
                if (ReadInt(j, value)) {
                    ok = true;
                } else if (j.is_string() && f.ops->enumNames) {
                    for (int i = 0; i < f.ops->enumCount; ++i)
                        if (j.get<std::string>() == f.ops->enumNames[i]) {
                            value = i;
                            ok = true;
                        }
                }
                if (ok) f.ops->setInt(f.ptr, value);
                break;
            }
            case FieldKind::List:
                if ((ok = j.is_array() && Savable(f.ops->elementKind))) {
                    // Fresh elements, so nothing of what the list held before lingers.
                    f.ops->resize(f.ptr, 0);
                    f.ops->resize(f.ptr, j.size());
                    for (std::size_t i = 0; i < j.size(); ++i)
                        Read(j[i], f.ops->element(f.ptr, i), where + "[" + std::to_string(i) + "]", problems);
                }
                break;
            case FieldKind::Struct:
                if ((ok = j.is_object())) {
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

class JsonWriter : public FieldVisitor {
  public:
    JsonWriter(json& object, std::string where, std::vector<std::string>& problems)
        : object_(object), where_(std::move(where)), problems_(problems) {}

    void Visit(const char* name, FieldRef field) override {
        std::string where = where_.empty() ? std::string(name) : where_ + "." + name;
        if (!Savable(field.kind)) {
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
                if (f.ops->enumNames && value >= 0 && value < f.ops->enumCount)
                    return f.ops->enumNames[value];
                return value;
            }
            case FieldKind::List: {
                json list = json::array();
                if (!Savable(f.ops->elementKind)) {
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

// --- writing a file ---

std::string WriteAtomic(const fs::path& full, const std::string& text) {
    std::error_code ec;
    fs::create_directories(full.parent_path(), ec);
    if (ec) return "cannot make folder " + Quote(full.parent_path().string()) + ": " + ec.message();
    fs::path temp = full;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write " + Quote(temp.string()) + ": " + std::strerror(errno);
    std::string error;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0 && error.empty()) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + Quote(temp.string()) + ": " + std::strerror(errno);
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (error.empty() && ::fsync(fd) != 0)
        error = "cannot flush " + Quote(temp.string()) + ": " + std::strerror(errno);
    if (::close(fd) != 0 && error.empty())
        error = "cannot close " + Quote(temp.string()) + ": " + std::strerror(errno);
    if (error.empty() && std::rename(temp.c_str(), full.c_str()) != 0)
        error = "cannot replace " + Quote(full.string()) + ": " + std::strerror(errno);
    if (!error.empty()) {
        fs::remove(temp, ec);
        return error;
    }
    // Make the rename itself last across a power cut.
    int dir = ::open(full.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace

SaveStore::SaveStore(Log* log, std::string root)
    : log_(log), root_(root.empty() ? DefaultRoot() : std::move(root)) {}

void SaveStore::ReportLine(const std::string& line) const {
    if (log_) log_->Error(line);
}

SaveStatus SaveStore::Report(SaveStatus status) const {
    if (!status.ok) ReportLine(status.error);
    return status;
}

bool SaveStore::Exists(const std::string& path) {
    Resolved r = Resolve(root_, path);
    if (!r.error.empty()) {
        ReportLine(r.error);
        return false;
    }
    std::error_code ec;
    return fs::is_regular_file(r.full, ec);
}

bool SaveStore::KeyExists(const std::string& key, const std::string& path) {
    Resolved r = Resolve(root_, path);
    if (!r.error.empty()) {
        ReportLine(r.error);
        return false;
    }
    Document d = ReadDocument(r.full, path);
    if (!d.problem.empty()) ReportLine(d.problem);
    return d.found && d.doc.contains(key);
}

SaveStatus SaveStore::LoadField(const std::string& key, const std::string& path, FieldRef field) {
    Resolved r = Resolve(root_, path);
    if (!r.error.empty()) return Report(SaveStatus::Fail(r.error));
    Document d = ReadDocument(r.full, path);
    if (!d.problem.empty()) {
        ReportLine(d.problem);
        return SaveStatus::Fail(d.problem);
    }
    if (!d.found) return Report(SaveStatus::Fail("Save file " + Quote(path) + " does not exist"));
    auto it = d.doc.find(key);
    if (it == d.doc.end())
        return Report(SaveStatus::Fail("Save file " + Quote(path) + " has no key " + Quote(key)));
    std::vector<std::string> problems;
    bool fits = JsonReader::Read(*it, field, key, problems);
    for (const auto& p : problems) ReportLine("Save file " + Quote(path) + ": " + p);
    if (!fits)
        return SaveStatus::Fail("Save file " + Quote(path) + ": key " + Quote(key) + " holds another type");
    return SaveStatus::Ok();
}

SaveStatus SaveStore::SaveField(const std::string& key, const std::string& path, FieldRef field) {
    Resolved r = Resolve(root_, path);
    if (!r.error.empty()) return Report(SaveStatus::Fail(r.error));
    if (!Savable(field.kind))
        return Report(SaveStatus::Fail("Save file " + Quote(path) + ": a reference cannot be saved under " +
                                       Quote(key)));
    Document d = ReadDocument(r.full, path);
    if (d.blocked) return Report(SaveStatus::Fail(d.problem));
    if (!d.problem.empty()) ReportLine(d.problem);
    std::vector<std::string> problems;
    d.doc[key] = JsonWriter::Write(field, key, problems);
    for (const auto& p : problems) ReportLine("Save file " + Quote(path) + ": " + p);
    std::string text = d.doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::string error = WriteAtomic(r.full, text);
    if (!error.empty())
        return Report(SaveStatus::Fail("Save file " + Quote(path) + " not written: " + error));
    return SaveStatus::Ok();
}

}  // namespace talvo
