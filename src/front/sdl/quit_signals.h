#pragma once

namespace talvo {

/// SIGINT and SIGTERM as a request to quit, the same under every video driver: SDL is told to
/// leave signals alone (each of its drivers handles them its own way), and these handlers only
/// set a flag that the game loop reads between frames, so the program ends through its normal
/// path (a recording is closed, the window and sound are shut down).
class QuitSignals {
  public:
    /// Installs the handlers for the rest of the process (again is harmless).
    static void Install();
    /// True once either signal came.
    static bool Raised();
};

}  // namespace talvo
