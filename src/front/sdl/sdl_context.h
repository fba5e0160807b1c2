#pragma once

#include <cstdint>
#include <string>

namespace talvo {

/// SDL and SDL_ttf for the life of this object. Headless work (shots, scripts)
/// needs no video; a window needs it, and sound needs the audio subsystem, which may be
/// missing on a machine without a sound card (the run is silent then).
class SdlContext {
  public:
    enum Parts : std::uint32_t { None = 0, Video = 1, Audio = 2 };

    explicit SdlContext(std::uint32_t parts);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    /// False when SDL or SDL_ttf (or video, when asked for) did not start; see error().
    bool ok() const { return ok_; }
    bool audio() const { return audio_; }
    const std::string& error() const { return error_; }
    /// Why the audio subsystem did not start (empty when it did or was not asked for).
    const std::string& audioError() const { return audioError_; }

  private:
    bool ok_ = false;
    bool audio_ = false;
    bool ttf_ = false;
    std::uint32_t subsystems_ = 0;
    std::string error_;
    std::string audioError_;
};

}  // namespace talvo
