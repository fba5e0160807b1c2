#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace talvo {

/// A private X server for a test, with no window manager; not ready when the machine has no Xvfb
/// or it did not start. The server picks a free display itself (`-displayfd`) and says so once it
/// takes connections, so tests in parallel, or a display some other program holds, never meet.
class Xvfb {
  public:
    Xvfb() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            fcntl(ends[1], F_SETFD, 0);  // kept open across exec: the server writes its display there
            const std::string fd = std::to_string(ends[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        if (pid_ > 0) ReadDisplay(ends[0]);
        close(ends[0]);
    }
    ~Xvfb() {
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
    // The display number and a line break, once the server is up; a slow, loaded machine gets
    // a generous wait.
    void ReadDisplay(int fd) {
        std::string number;
        pollfd wait{fd, POLLIN, 0};
        while (poll(&wait, 1, 30'000) == 1) {
            char c = 0;
            if (read(fd, &c, 1) != 1) break;
            if (c == '\n') {
                ready_ = !number.empty();
                name_ = ":" + number;
                return;
            }
            number += c;
        }
    }

    std::string name_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace talvo
