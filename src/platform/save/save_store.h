#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/app/log.h"
#include "platform/core/field.h"
#include "platform/save/file_calls.h"
#include "platform/save/save_status.h"

namespace talvo {

/// A key-value save file in JSON: each file holds an object of keys, each key one value
/// (a record with a `Fields` template, or a plain string, number, bool or list).
///
/// Paths are relative to the store's root, the user's data folder; a path that would leave
/// it, or a folder inside it that is a link, is refused. Folders are made with mode 0700,
/// files with 0600. A write goes to a temporary file made for it alone, which is flushed and
/// renamed over the old file while the folder is locked against other writers; then the
/// folder is synced. A folder written into that other users may enter is made private first. A file that is
/// not valid JSON is renamed aside ("guest.json.corrupt-1") and reported, and the store starts that file
/// afresh; a file that cannot be read is reported and left alone, and is not written over.
///
/// Problems are written as error lines to the log; they name files and fields, never values.
/// A missing file or key is not a problem: it is only the status's code.
class SaveStore {
  public:
    /// Rooted at `root` when given; else at $TALVO_DATA_DIR; else at $XDG_DATA_HOME/talvo;
    /// else at ~/.local/share/talvo.
    explicit SaveStore(Log* log = nullptr, std::string root = {}, FileCalls calls = FileCalls::System());

    const std::string& root() const { return root_; }

    /// How long an operation waits for another writer's lock before it gives SaveCode::Busy
    /// (5 s unless set; 0 tries once, for a caller that tries again on a later frame: Busy is
    /// then not written to the log, the caller reports it when it gives up).
    void SetLockWait(int milliseconds) { lockWaitMs_ = milliseconds; }

    /// Whether anything is at `path` (a file, or something in its way).
    bool Exists(const std::string& path);
    /// Whether the file at `path` holds `key` (false for a missing or unreadable file).
    bool KeyExists(const std::string& key, const std::string& path);

    /// Reads the value of `key` into `out`. Fields missing from the file keep their values;
    /// a field of the wrong type keeps its value too, with an error line and SaveCode::PartlyRead.
    template <class T>
    SaveStatus Load(const std::string& key, const std::string& path, T& out) {
        return LoadField(key, path, MakeFieldRef(out));
    }

    /// Reads the value of `key` into `out` as Load does, but changes nothing and takes no lock:
    /// a file that is not valid JSON is reported (SaveCode::Unreadable) and left where it is.
    /// For a caller that only shows what is saved.
    template <class T>
    SaveStatus Inspect(const std::string& key, const std::string& path, T& out) {
        return InspectField(key, path, MakeFieldRef(out));
    }

    /// Reads `key` into `value`, lets `change` change it, and writes it back, all under one
    /// lock, so that a writer at the same time cannot be lost between the read and the write.
    /// `change` learns what was there: SaveCode::Ok or PartlyRead (read into `value`), NoFile,
    /// NoKey, WrongShape or SetAside (`value` as given). Not written when the file cannot be
    /// read or the lock is busy; `change` is not called then.
    template <class T>
    SaveStatus Update(const std::string& key, const std::string& path, T& value,
                      const std::function<void(SaveCode found)>& change) {
        return UpdateField(key, path, MakeFieldRef(value), change);
    }

    /// Writes `value` under `key`, keeping the file's other keys.
    template <class T>
    SaveStatus Save(const std::string& key, const T& value, const std::string& path) {
        // The walk only reads the value; FieldRef has no const form.
        return SaveField(key, path, MakeFieldRef(const_cast<T&>(value)));
    }

    /// Renames the file at `path` aside as "NAME.corrupt-N" (for a file whose content the
    /// caller cannot use), so that the next save does not write over it.
    SaveStatus SetAside(const std::string& path, std::string* asideName = nullptr);

    /// Removes the file at `path` with its ".corrupt-N" copies and any temporary files left by
    /// a writer that was stopped; `removed` lists what went (paths relative to the root).
    SaveStatus Forget(const std::string& path, std::vector<std::string>& removed);

    /// The ".corrupt-N" copies of `path` that are there, relative to the root, in order of N.
    std::vector<std::string> AsideCopies(const std::string& path);

  private:
    SaveStatus LoadField(const std::string& key, const std::string& path, FieldRef field);
    SaveStatus SaveField(const std::string& key, const std::string& path, FieldRef field);
    SaveStatus InspectField(const std::string& key, const std::string& path, FieldRef field);
    SaveStatus UpdateField(const std::string& key, const std::string& path, FieldRef field,
                           const std::function<void(SaveCode found)>& change);
    SaveStatus Report(SaveStatus status) const;

    Log* log_;
    std::string root_;
    FileCalls calls_;
    int lockWaitMs_ = 5000;
};

}  // namespace talvo
