#include "authoring/commands.h"
#include "authoring/spoken_fields.h"

#include "platform/ui/text_metrics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "activities/game_types.h"
#include "authoring/content_store.h"
#include "authoring/pack_file_reader.h"
#include "platform/core/type_registry.h"
#include "platform/core/utf8.h"
#include "platform/core/world.h"
#include "platform/layer/platform_types.h"

namespace talvo {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Turns each visited field into a JSON member holding the field's current value, which for a
// freshly created record is its default. The ordered JSON keeps the members in the order of the
// walk.
class DefaultWriter : public FieldVisitor {
  public:
    explicit DefaultWriter(json& out) : out_(out) {}
    void Visit(const char* name, FieldRef field) override { out_[name] = Value(field); }

    static json Value(FieldRef field) {
        switch (field.kind) {
            case FieldKind::Bool:
                return field.As<bool>();
            case FieldKind::Int:
                return field.As<int>();
            case FieldKind::Float:
                return field.As<float>();
            case FieldKind::Double:
                return field.As<double>();
            case FieldKind::String:
                return field.As<std::string>();
            case FieldKind::Vec2:
                return json::array({field.As<Vec2>().x, field.As<Vec2>().y});
            case FieldKind::Vec3:
                return json::array({field.As<Vec3>().x, field.As<Vec3>().y, field.As<Vec3>().z});
            case FieldKind::Color: {
                Color c = field.As<Color>();
                return json::array({c.r, c.g, c.b, c.a});
            }
            case FieldKind::Enum: {
                int v = field.ops->getInt(field.ptr);
                // An enum is written by name when its value has one; otherwise the number itself
                // is written, so the name table is never read outside its bounds.
                if (field.ops->enumNames && v >= 0 && v < field.ops->enumCount)
                    return field.ops->enumNames[v];
                return v;
            }
            case FieldKind::List:
                return json::array();
            case FieldKind::Struct: {
                json inner = json::object();
                // A struct gets a writer of its own over a nested object, so structs inside
                // structs come out nested to any depth.
                DefaultWriter writer(inner);
                field.ops->walk(field.ptr, writer);
                return inner;
            }
            case FieldKind::Event:
                return json::array();
            default:
                return nullptr;  // references of every kind start unset
        }
    }

  private:
    json& out_;
};

/// Ids become file names, JSON texts and words of learner scripts: printable UTF-8 only.
bool IsWritableId(const std::string& id, std::string& why) {
    if (!IsValidUtf8(id)) {
        why = "a text that is not valid UTF-8";
        return false;
    }
    // Read as unsigned, the bytes of non-ASCII letters are 0x80 and above and pass both tests; a
    // signed char would make them negative and count them as control characters.
    for (unsigned char c : id) {
        if (c < 0x20 || c == 0x7f) {
            why = "a control character (a line break, a tab, ...)";
            return false;
        }
        if (c == '"' || c == '\\') {
            why = std::string("the character '") + static_cast<char>(c) + "', which ids can't hold";
            return false;
        }
    }
    return true;
}

/// Makes each folder from the pack down to `folder`, as the pack reader would read them: a folder
/// (or a link to one) inside the pack's real root, never through a link that leads out of it.
/// On failure `failed` is the folder that could not be made.
bool MakeFoldersInPack(const fs::path& pack, const fs::path& folder, fs::path& failed, std::string& why) {
    PackFileReader reader(pack);
    fs::path at = pack;
    for (auto& part : folder.lexically_relative(pack)) {
        at /= part;
        failed = at;
        std::error_code ec;
        if (fs::symlink_status(at, ec).type() == fs::file_type::not_found) {
            if (!fs::create_directory(at, ec) && ec) {
                why = PackFileReader::Reason(ec);
                return false;
            }
            continue;
        }
        if (!reader.InsidePack(at, why)) return false;
        if (!fs::is_directory(at, ec)) {
            why = ec ? PackFileReader::Reason(ec) : "a file, not a folder";
            return false;
        }
    }
    return true;
}

/// Writes `text` to a file that does not exist yet; a link standing there is not followed, and
/// nothing is left behind when the write fails.
bool WriteNewFile(const fs::path& file, const std::string& text, std::string& why) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = PackFileReader::Reason(std::error_code(errno, std::generic_category()));
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = PackFileReader::Reason(std::error_code(n < 0 ? errno : ENOSPC, std::generic_category()));
            ::close(fd);
            ::unlink(file.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        why = PackFileReader::Reason(std::error_code(errno, std::generic_category()));
        ::unlink(file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out,
                    const std::function<void(TypeRegistry&)>& registerTypes) {
    if (args.size() != 1) {
        out << "usage: talvo check PACK\n";
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    RecordRegistry records;
    RegisterGame({.records = &records});
    ContentStore store(records);
    AssetOptions options;
    // Every picture and sound is decoded once, on a few threads, so a file broken past its header
    // is told now rather than in play; the pixels and samples are dropped.
    options.decodeImages = false;
    options.decodeClips = false;
    options.decodeToCheck = true;
    store.Load(args[0], options);
    ProblemList fontProblems;
    std::error_code ec;
    if (fs::is_directory(args[0], ec)) {
        World world;
        RegisterPlatformTypes(world.types());
        if (registerTypes) registerTypes(world.types());
        // Labels that shrink to fit are measured with the pack's own fonts; each of their glyphs
        // is loaded now, so a broken font is told here rather than met in play.
        TextMetrics& metrics = world.System<TextMetrics>();
        metrics.LoadFontFolder((fs::path(args[0]) / "fonts").string(), FontReading::EveryGlyph);
        for (const FontFailure& f : metrics.FontErrors())
            fontProblems.Error(fs::relative(f.path, args[0], ec).generic_string(), "",
                               "a font whose every glyph loads", f.why);
        store.CheckScenes(world);
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const ProblemList& problems = store.problems();
    for (auto& p : problems.All()) out << p.Text() << "\n";
    for (auto& p : fontProblems.All()) out << p.Text() << "\n";
    out << "talvo check " << args[0] << ": " << store.Records().size() << " records, "
        << store.SceneNames().size() << " scenes, " << store.TemplatePaths().size() << " templates, "
        << store.SpriteCount() << " images, " << store.ClipCount() << " sounds; "
        << problems.ErrorCount() + fontProblems.ErrorCount() << " errors, " << problems.WarningCount()
        << " warnings (" << static_cast<int>(ms + 0.5) << " ms)\n";
    std::size_t silent = fs::is_directory(args[0], ec) ? SpokenFields::FindSilent(args[0]).size() : 0;
    if (silent > 0)
        out << "talvo check " << args[0] << ": " << silent << " spoken texts have no clip yet (talvo voice "
            << args[0] << " speaks them)\n";
    return problems.HasErrors() || fontProblems.HasErrors() ? 1 : 0;
}

int RunNewCommand(const std::vector<std::string>& args, std::ostream& out) {
    std::vector<std::string> plain;
    fs::path pack = ".";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pack" && i + 1 < args.size())
            pack = args[++i];
        else
            plain.push_back(args[i]);
    }
    if (plain.size() != 2) {
        out << "usage: talvo new \"MENU PATH\" ID [--pack DIR]\n";
        return 1;
    }
    RecordRegistry records;
    RegisterGame({.records = &records});
    const RecordType* type = records.FindByMenuPath(plain[0]);
    if (!type) {
        out << "talvo new: no record type has the menu path \"" << plain[0] << "\"; the menu paths are:\n";
        for (auto& r : records.All()) out << "  " << r->menuPath << "  (" << r->name << ")\n";
        return 1;
    }
    const std::string& id = plain[1];
    std::string why;
    if (!IsWritableId(id, why) || !AssetStore::IsPlainPackPath(id, why)) {
        out << "talvo new: expected an id made of plain names joined by '/', found \"" << id << "\" (" << why
            << ")\n";
        return 1;
    }
    fs::path file = pack / "records" / (id + ".json");
    std::error_code ec;
    // A link counts as there, even one that leads nowhere: it is never written through.
    if (fs::symlink_status(file, ec).type() != fs::file_type::not_found) {
        out << "talvo new: " << file.generic_string() << " already exists; not overwritten\n";
        return 1;
    }
    auto record = type->create();
    json doc;
    doc["type"] = type->name;
    doc["id"] = id;
    DefaultWriter writer(doc);
    type->walk(*record, writer);
    // The whole text first: nothing is written unless all of it can be.
    std::string text = doc.dump(2) + "\n";
    fs::path folder;
    if (!MakeFoldersInPack(pack, file.parent_path(), folder, why)) {
        out << "talvo new: can't make the folder " << folder.generic_string() << " (" << why << ")\n";
        return 1;
    }
    if (!WriteNewFile(file, text, why)) {
        out << "talvo new: can't write " << file.generic_string() << " (" << why << ")\n";
        return 1;
    }
    out << "wrote " << file.generic_string() << " (" << type->name << ")\n";
    return 0;
}

}  // namespace talvo
