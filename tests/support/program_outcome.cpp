/*
 * Runs a shell command through a pipe and gathers its output and exit code.
 */
#include "support/program_outcome.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace talvo {

ProgramOutcome ProgramOutcome::Run(const std::string& command) {
    ProgramOutcome out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.output.append(buffer.data(), n);
    // pclose waits for the program, so the pipe is drained first; a full pipe would block it.
    int status = pclose(pipe);
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

}  // namespace talvo
