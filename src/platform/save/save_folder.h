#pragma once

#include <string>
#include <vector>

#include "platform/save/file_calls.h"
#include "platform/save/save_status.h"

namespace talvo {

enum class FolderAccess { Read, Create };

/// One folder of the save store, opened from the data folder one step at a time without
/// following links, so that nothing planted inside the data folder can send a read or a write
/// elsewhere. Folders it makes get mode 0700 and are synced into their parent.
///
/// Errors are short texts naming the folder or file relative to the data folder; the caller
/// prefixes them. Never quotes what a file holds.
class SaveFolder {
  public:
    explicit SaveFolder(const FileCalls& calls);
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    /// Opens `root`/`parts...`. With FolderAccess::Read a missing folder gives SaveCode::NoFile.
    /// With FolderAccess::Create each folder that others may enter is made private (0700)
    /// before anything is written in it.
    SaveStatus Open(const std::string& root, const std::vector<std::string>& parts, FolderAccess access);

    /// Holds the folder's lock until this object goes; waits up to `waitMs` for another
    /// writer (0: one try), then gives SaveCode::Busy.
    SaveStatus Lock(int waitMs);

    /// Whether anything (file, folder, link) is at `name`.
    bool Has(const std::string& name) const;

    /// Reads the regular file `name` whole: NoFile when nothing is there, Unreadable when it
    /// is not a regular file or a read fails.
    SaveStatus Read(const std::string& name, std::string& text) const;

    /// Replaces `name` with `text` atomically: a fresh temporary file of mode 0600 made only
    /// for this write, written, flushed, renamed over `name`, then the folder synced.
    /// Call with the lock held.
    SaveStatus Replace(const std::string& name, const std::string& text);

    /// Renames `name` to the first free "NAME.corrupt-N" and gives that name. Lock held.
    SaveStatus SetAside(const std::string& name, std::string& asideName);

    /// The ".corrupt-N" copies of `name` in this folder, in order of N (paths as shown()).
    std::vector<std::string> AsideCopies(const std::string& name) const;

    /// Removes `name`, its ".corrupt-N" copies and temporary files left by a stopped writer;
    /// `removed` lists what went. A folder at `name` is left alone. Lock held.
    SaveStatus RemoveWithCopies(const std::string& name, std::vector<std::string>& removed);

    /// The folder's path relative to the data folder, for messages ("talvoSave").
    const std::string& shown() const { return shown_; }

  private:
    SaveStatus MakeRoot(const std::string& root);
    SaveStatus SyncFolder(int fd, const std::string& shown) const;
    SaveStatus MakePrivate(int fd, const std::string& shown) const;
    std::vector<std::string> Names() const;
    void RemoveStaleTemporaries(const std::string& name);
    std::string Shown(const std::string& name) const;
    std::string FolderShown() const;

    const FileCalls& calls_;
    int fd_ = -1;
    bool locked_ = false;
    std::string shown_;
};

}  // namespace talvo
