#pragma once

#include <functional>
#include <string>

namespace talvo {

/// Where a learner script's `shot PATH` may write: a new file, or one that is already a PNG
/// picture, never another kind of file and never through a link. The picture is drawn into a
/// new file beside PATH and renamed over it, so a link put there in the meantime is replaced,
/// not followed.
class ShotFile {
  public:
    /// Writes into a fresh file the given path names.
    using Draw = std::function<bool(const std::string& path, std::string& error)>;

    /// False with `error` when PATH may not be written or drawing failed (nothing is left behind).
    static bool Write(const std::string& path, const Draw& draw, std::string& error);
};

}  // namespace talvo
