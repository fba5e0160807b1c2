#pragma once

#include <string>
#include <utility>

namespace talvo {

/// What became of a save-store operation.
enum class SaveCode {
    Ok,
    PartlyRead,  // loaded, but some fields held another type and kept their values
    NoFile,      // nothing saved at that path yet
    NoKey,       // the file is there but holds no such key
    WrongShape,  // the key holds another type of value; nothing was loaded
    Unreadable,  // the file could not be read (left as it is) or is not a regular file
    SetAside,    // the file was not valid JSON: it was renamed aside and the store starts afresh
    Refused,     // the path leaves the data folder, or a folder on the way is a link
    NotWritten,  // a folder, the temporary file, the rename or a sync failed
    Busy         // another writer held the file for too long
};

/// The result of a save-store operation: its code and, when it failed, a text naming the file
/// (never quoting what the file holds).
struct SaveStatus {
    bool ok = true;
    SaveCode code = SaveCode::Ok;
    std::string error;

    explicit operator bool() const { return ok; }
    static SaveStatus Ok(SaveCode code = SaveCode::Ok) { return {true, code, {}}; }
    static SaveStatus Fail(SaveCode code, std::string error) { return {false, code, std::move(error)}; }
};

}  // namespace talvo
