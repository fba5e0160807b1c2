/*
 * Starts an Xvfb process in the constructor and stops it in the destructor. The constructor waits
 * up to about 5 seconds, 100 polls of 50 ms, for the display's socket to appear.
 */
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace talvo {

/// A private X server for a test, with no window manager; not ready when the machine has no Xvfb.
class Xvfb {
  public:
    explicit Xvfb(int display) : name_(":" + std::to_string(display)) {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            execl("/usr/bin/Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1600x900x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            // Reached only if execl fails; _exit skips the exit handlers and stream buffers copied
            // from the test process.
            _exit(127);
        }
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        for (int i = 0; i < 100 && access(socket.c_str(), F_OK) != 0; ++i) usleep(50'000);
        ready_ = access(socket.c_str(), F_OK) == 0;
    }
    ~Xvfb() {
        // pid_ can be -1, and kill with -1 would signal every process the user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    bool ready() const { return ready_; }
    const std::string& name() const { return name_; }

  private:
    std::string name_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace talvo
