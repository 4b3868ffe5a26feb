#include "platform/os/StopSignals.h"

#include <cassert>

namespace {

volatile std::sig_atomic_t caught = 0;
bool installed = false;

extern "C" void NoteSignal(int signal) {
    if (caught == 0) caught = signal;
}

// A signal the process was started ignoring (SIGINT of a job a shell put in the background)
// stays ignored.
void Take(int signal, const struct sigaction& noting, struct sigaction& previous) {
    sigaction(signal, &noting, &previous);
    if (previous.sa_handler == SIG_IGN) sigaction(signal, &previous, nullptr);
}

}  // namespace

StopSignals::StopSignals() {
    assert(!installed);
    installed = true;
    caught = 0;
    struct sigaction noting {};
    noting.sa_handler = NoteSignal;
    sigemptyset(&noting.sa_mask);
    // Without SA_RESTART: a read waiting on a terminal or a pipe returns, so the run gets to stop.
    noting.sa_flags = 0;
    Take(SIGINT, noting, previousInterrupt);
    Take(SIGTERM, noting, previousTerminate);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
    installed = false;
}

int StopSignals::Caught() const { return caught; }

void StopSignals::EndAsAsked() {
    const int signal = caught;
    if (signal == 0) return;
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    std::raise(signal);
}
