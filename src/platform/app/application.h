#pragma once

#include <string>

namespace talvo {

enum class DevicePlatform { Desktop, Android, IOS };

/// Application services the game asks of the device: version, quit, platform, screen sleep.
class Application {
  public:
    /// The version string from the build ("0.1.0").
    static std::string Version();

    /// Asks the front end to end the run after this frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    DevicePlatform platform() const { return platform_; }
    void SetPlatform(DevicePlatform platform) { platform_ = platform; }

    /// Whether the screen must stay on (the front end disables the screen saver).
    bool KeepScreenAwake() const { return keepScreenAwake_; }
    void SetKeepScreenAwake(bool keep) { keepScreenAwake_ = keep; }

  private:
    bool quitRequested_ = false;
    bool keepScreenAwake_ = false;
    DevicePlatform platform_ = DevicePlatform::Desktop;
};

}  // namespace talvo
