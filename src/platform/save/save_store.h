#pragma once

#include <string>
#include <utility>

#include "platform/app/log.h"
#include "platform/core/field.h"

namespace talvo {

/// The result of a save-store operation that can fail: ok, or an error text.
struct SaveStatus {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
    static SaveStatus Ok() { return {}; }
    static SaveStatus Fail(std::string error) { return {false, std::move(error)}; }
};

/// A key-value save file in JSON: each file holds an object of keys, each key one value
/// (a record with a `Fields` template, or a plain string, number, bool or list).
///
/// Paths are relative to the store's root, the user's data folder; a path that would leave
/// it is refused. Writes go to a temporary file that is flushed and renamed over the old one.
/// A file that cannot be read or parsed is renamed aside ("guest.json.corrupt-1") and
/// reported; the store then starts that file afresh.
class SaveStore {
  public:
    /// Rooted at `root` when given; else at $TALVO_DATA_DIR; else at $XDG_DATA_HOME/talvo;
    /// else at ~/.local/share/talvo. Problems are also written as error lines to `log`.
    explicit SaveStore(Log* log = nullptr, std::string root = {});

    const std::string& root() const { return root_; }

    /// Whether the save file at `path` exists.
    bool Exists(const std::string& path);
    /// Whether the file at `path` holds `key` (false for a missing or unreadable file).
    bool KeyExists(const std::string& key, const std::string& path);

    /// Reads the value of `key` into `out`. Fields missing from the file keep their values;
    /// a field of the wrong type is skipped with an error line. Fails when the file or key is
    /// missing, or the file is unreadable.
    template <class T>
    SaveStatus Load(const std::string& key, const std::string& path, T& out) {
        return LoadField(key, path, MakeFieldRef(out));
    }

    /// Writes `value` under `key`, keeping the file's other keys.
    template <class T>
    SaveStatus Save(const std::string& key, const T& value, const std::string& path) {
        // The walk only reads the value; FieldRef has no const form.
        return SaveField(key, path, MakeFieldRef(const_cast<T&>(value)));
    }

  private:
    SaveStatus LoadField(const std::string& key, const std::string& path, FieldRef field);
    SaveStatus SaveField(const std::string& key, const std::string& path, FieldRef field);
    SaveStatus Report(SaveStatus status) const;
    void ReportLine(const std::string& line) const;

    Log* log_;
    std::string root_;
};

}  // namespace talvo
