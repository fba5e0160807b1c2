#include "platform/save/save_store.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/save/save_folder.h"
#include "platform/save/save_json.h"

namespace talvo {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Tries TALVO_DATA_DIR as it stands, then XDG_DATA_HOME, then the home folder: with only
// HOME=/home/u it gives /home/u/.local/share/talvo. An empty result means no place is known, and
// Resolve then refuses every path.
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

std::string FileName(const std::string& path) {
    return "Save file " + Quote(path);
}

/// A save path split into the folders on its way and the file's name.
struct Resolved {
    std::vector<std::string> folders;
    std::string name;
    // Not empty when the path is refused; the other members are then not to be used.
    std::string error;
};

// Judges the path by its text alone; links on the way are found by SaveFolder::Open.
// "slots/./a.json" gives the folder "slots" and the name "a.json".
Resolved Resolve(const std::string& root, const std::string& path) {
    Resolved r;
    if (root.empty()) {
        r.error = FileName(path) + " refused: no user data folder is known";
        return r;
    }
    fs::path rel(path);
    if (path.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        r.error = FileName(path) + " refused: the path must be relative to the data folder";
        return r;
    }
    // Looked for before the path is normalised, since "a/../b" would become "b" and hide the step
    // up.
    for (const auto& part : rel)
        if (part == "..") {
            r.error = FileName(path) + " refused: the path leaves the data folder";
            return r;
        }
    rel = rel.lexically_normal();
    if (!rel.has_filename() || rel == ".") {
        r.error = FileName(path) + " refused: the path names no file";
        return r;
    }
    for (const auto& part : rel.parent_path())
        if (!part.empty() && part != ".") r.folders.push_back(part.string());
    r.name = rel.filename().string();
    return r;
}

/// Where a parse failed, by line and column; the parser's own message quotes the text it
/// read, which may be the learner's.
std::string ParsePlace(const std::string& text, std::size_t byte) {
    std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

/// The file's keys, read with the folder's lock held (or, for BadFile::Leave, without it).
struct Document {
    json doc = json::object();
    SaveStatus status;  // Ok, NoFile, Unreadable (left as it is) or SetAside (started afresh)
};

/// What a read does with a file that is not valid JSON.
enum class BadFile { SetAside, Leave };

Document ReadDocument(SaveFolder& folder, const std::string& name, const std::string& path, BadFile bad) {
    Document d;
    std::string text;
    SaveStatus read = folder.Read(name, text);
    if (!read) {
        if (read.code == SaveCode::NoFile) {
            d.status = read;
        } else {
            d.status = SaveStatus::Fail(SaveCode::Unreadable, FileName(path) + " cannot be read (" +
                                                                  read.error + "); it is left as it is");
        }
        return d;
    }
    std::string reason;
    try {
        d.doc = json::parse(text);
        if (!d.doc.is_object()) reason = "it does not hold an object of keys";
    } catch (const json::parse_error& e) {
        reason = "it is not valid JSON (" + ParsePlace(text, e.byte) + ")";
    } catch (const json::exception&) {
        reason = "it is not valid JSON";
    }
    if (reason.empty()) return d;
    d.doc = json::object();
    if (bad == BadFile::Leave) {
        d.status = SaveStatus::Fail(SaveCode::Unreadable,
                                    FileName(path) + " is unreadable (" + reason + "); it is left as it is");
        return d;
    }
    std::string aside;
    SaveStatus moved = folder.SetAside(name, aside);
    if (!moved && aside.empty()) {
        d.status = SaveStatus::Fail(SaveCode::Unreadable, FileName(path) + " is unreadable (" + reason +
                                                              ") and could not be moved aside (" +
                                                              moved.error + "); it is left as it is");
    } else {
        d.status =
            SaveStatus::Fail(SaveCode::SetAside, FileName(path) + " is unreadable (" + reason +
                                                     "); kept as " + Quote(aside) + " and started afresh");
    }
    return d;
}

/// Opens the folder of `path` to read and names the file in it. A failed status, not yet
/// reported, says why not: the path is refused or the folder cannot be opened.
SaveStatus OpenToRead(const std::string& root, const std::string& path, SaveFolder& folder,
                      std::string& name) {
    Resolved r = Resolve(root, path);
    if (!r.error.empty()) return SaveStatus::Fail(SaveCode::Refused, r.error);
    SaveStatus opened = folder.Open(root, r.folders, FolderAccess::Read);
    if (!opened) return SaveStatus::Fail(opened.code, FileName(path) + ": " + opened.error);
    name = r.name;
    return opened;
}

/// Reads `key` of a document into `field`; field problems go to the log as error lines.
SaveStatus ReadKey(const json& doc, const std::string& key, const std::string& path, FieldRef field,
                   Log* log) {
    auto it = doc.find(key);
    if (it == doc.end())
        return SaveStatus::Fail(SaveCode::NoKey, FileName(path) + " has no key " + Quote(key));
    std::vector<std::string> problems;
    bool fits = SaveJson::Read(*it, field, key, problems);
    if (log)
        for (const auto& p : problems) log->Error(FileName(path) + ": " + p);
    if (!fits)
        return SaveStatus::Fail(SaveCode::WrongShape,
                                FileName(path) + ": key " + Quote(key) + " holds another type");
    return SaveStatus::Ok(problems.empty() ? SaveCode::Ok : SaveCode::PartlyRead);
}

}  // namespace

SaveStore::SaveStore(Log* log, std::string root, FileCalls calls)
    : log_(log), root_(root.empty() ? DefaultRoot() : std::move(root)), calls_(std::move(calls)) {}

SaveStatus SaveStore::Report(SaveStatus status) const {
    // A caller that does not wait for the lock tries again later and reports when it gives up.
    if (status.code == SaveCode::Busy && lockWaitMs_ == 0) return status;
    if (!status.ok && log_) log_->Error(status.error);
    return status;
}

bool SaveStore::Exists(const std::string& path) {
    SaveFolder folder(calls_);
    std::string name;
    if (SaveStatus opened = OpenToRead(root_, path, folder, name); !opened) {
        if (opened.code != SaveCode::NoFile) Report(opened);
        return false;
    }
    // No lock is taken to look at a name, and a link or a folder there counts too.
    return folder.Has(name);
}

bool SaveStore::KeyExists(const std::string& key, const std::string& path) {
    SaveFolder folder(calls_);
    std::string name;
    if (SaveStatus opened = OpenToRead(root_, path, folder, name); !opened) {
        if (opened.code != SaveCode::NoFile) Report(opened);
        return false;
    }
    // Locked, since a bad file may be moved aside while another writer replaces it.
    if (SaveStatus locked = folder.Lock(lockWaitMs_); !locked) {
        Report(SaveStatus::Fail(locked.code, FileName(path) + ": " + locked.error));
        return false;
    }
    Document d = ReadDocument(folder, name, path, BadFile::SetAside);
    if (d.status.code != SaveCode::NoFile) Report(d.status);
    return d.status.ok && d.doc.contains(key);
}

SaveStatus SaveStore::LoadField(const std::string& key, const std::string& path, FieldRef field) {
    SaveFolder folder(calls_);
    std::string name;
    if (SaveStatus opened = OpenToRead(root_, path, folder, name); !opened)
        return opened.code == SaveCode::NoFile ? opened : Report(opened);
    if (SaveStatus locked = folder.Lock(lockWaitMs_); !locked)
        return Report(SaveStatus::Fail(locked.code, FileName(path) + ": " + locked.error));
    Document d = ReadDocument(folder, name, path, BadFile::SetAside);
    if (!d.status) return d.status.code == SaveCode::NoFile ? d.status : Report(d.status);
    return ReadKey(d.doc, key, path, field, log_);
}

SaveStatus SaveStore::InspectField(const std::string& key, const std::string& path, FieldRef field) {
    // No lock: a writer renames a whole new file into place, so a read sees the old or the new.
    SaveFolder folder(calls_);
    std::string name;
    if (SaveStatus opened = OpenToRead(root_, path, folder, name); !opened)
        return opened.code == SaveCode::NoFile ? opened : Report(opened);
    Document d = ReadDocument(folder, name, path, BadFile::Leave);
    if (!d.status) return d.status.code == SaveCode::NoFile ? d.status : Report(d.status);
    return ReadKey(d.doc, key, path, field, log_);
}

SaveStatus SaveStore::SaveField(const std::string& key, const std::string& path, FieldRef field) {
    return UpdateField(key, path, field, nullptr);
}

SaveStatus SaveStore::UpdateField(const std::string& key, const std::string& path, FieldRef field,
                                  const std::function<void(SaveCode found)>& change) {
    Resolved r = Resolve(root_, path);
    if (!r.error.empty()) return Report(SaveStatus::Fail(SaveCode::Refused, r.error));
    if (!SaveJson::Savable(field.kind))
        return Report(SaveStatus::Fail(SaveCode::NotWritten,
                                       FileName(path) + ": a reference cannot be saved under " + Quote(key)));
    SaveFolder folder(calls_);
    SaveStatus opened = folder.Open(root_, r.folders, FolderAccess::Create);
    if (!opened)
        return Report(SaveStatus::Fail(opened.code, FileName(path) + " not written: " + opened.error));
    // Read, change and replace under one lock, so that writers at once neither lose each
    // other's keys nor take each other's half-written files for corrupt ones.
    if (SaveStatus locked = folder.Lock(lockWaitMs_); !locked)
        return Report(SaveStatus::Fail(locked.code, FileName(path) + " not written: " + locked.error));
    Document d = ReadDocument(folder, r.name, path, BadFile::SetAside);
    if (d.status.code == SaveCode::Unreadable)
        return Report(
            SaveStatus::Fail(SaveCode::Unreadable, d.status.error + "; the new save is not written over it"));
    if (d.status.code == SaveCode::SetAside) Report(d.status);
    if (change) {
        SaveCode found = d.status.code;
        if (d.status.ok) {
            SaveStatus read = ReadKey(d.doc, key, path, field, log_);
            found = read.code;
            if (found == SaveCode::WrongShape) Report(read);
        }
        change(found);
    }
    std::vector<std::string> problems;
    d.doc[key] = SaveJson::Write(field, key, problems);
    if (log_)
        for (const auto& p : problems) log_->Error(FileName(path) + ": " + p);
    std::string text = d.doc.dump(2, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace) + "\n";
    SaveStatus written = folder.Replace(r.name, text);
    if (!written)
        return Report(SaveStatus::Fail(written.code, FileName(path) + " not written: " + written.error));
    return SaveStatus::Ok();
}

SaveStatus SaveStore::SetAside(const std::string& path, std::string* asideName) {
    SaveFolder folder(calls_);
    std::string name;
    if (SaveStatus opened = OpenToRead(root_, path, folder, name); !opened) return Report(opened);
    if (SaveStatus locked = folder.Lock(lockWaitMs_); !locked)
        return Report(SaveStatus::Fail(locked.code, FileName(path) + ": " + locked.error));
    std::string aside;
    SaveStatus moved = folder.SetAside(name, aside);
    if (asideName) *asideName = aside;
    if (!moved)
        return Report(SaveStatus::Fail(moved.code, FileName(path) + " not kept aside: " + moved.error));
    return SaveStatus::Ok(SaveCode::SetAside);
}

SaveStatus SaveStore::Forget(const std::string& path, std::vector<std::string>& removed) {
    removed.clear();
    SaveFolder folder(calls_);
    std::string name;
    if (SaveStatus opened = OpenToRead(root_, path, folder, name); !opened)
        return opened.code == SaveCode::NoFile ? SaveStatus::Ok(SaveCode::NoFile) : Report(opened);
    if (SaveStatus locked = folder.Lock(lockWaitMs_); !locked)
        return Report(SaveStatus::Fail(locked.code, FileName(path) + ": " + locked.error));
    SaveStatus removal = folder.RemoveWithCopies(name, removed);
    if (!removal) return Report(SaveStatus::Fail(removal.code, FileName(path) + ": " + removal.error));
    return SaveStatus::Ok(removed.empty() ? SaveCode::NoFile : SaveCode::Ok);
}

std::vector<std::string> SaveStore::AsideCopies(const std::string& path) {
    SaveFolder folder(calls_);
    std::string name;
    // A refused path and a folder that cannot be opened give an empty list too, without a log
    // entry.
    if (!OpenToRead(root_, path, folder, name)) return {};
    return folder.AsideCopies(name);
}

}  // namespace talvo
