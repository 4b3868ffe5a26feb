#pragma once

#include <csignal>

// While alive, SIGINT and SIGTERM no longer end the process at once: they are noted, so that a
// long run can stop at a safe point and clean up after itself (a temporary folder, a file half
// written) before it ends as the signal asked. One at a time per process.
class StopSignals {
public:
    StopSignals();
    // Puts the previous handlers back.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that arrived first, 0 while none has.
    int Caught() const;
    // Ends the process by the signal caught, with its default action, so that whoever started it
    // sees it killed as it asked; does nothing when none was caught. Call once the cleanup is done.
    void EndAsAsked();

private:
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};
};
