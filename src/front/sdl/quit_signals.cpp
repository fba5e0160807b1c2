#include "front/sdl/quit_signals.h"

#include <csignal>

#include <signal.h>

namespace talvo {

namespace {

volatile std::sig_atomic_t raised = 0;

extern "C" void OnQuitSignal(int) {
    raised = 1;
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a sleeping wait returns early and the loop sees the flag soon.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignals::Raised() {
    return raised != 0;
}

}  // namespace talvo
