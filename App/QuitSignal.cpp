#include "App/QuitSignal.h"

#include <csignal>

namespace {

// Written by the handler, so nothing but a lock-free sig_atomic_t store may happen there.
volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int signalNumber) {
    received = signalNumber;
}

}  // namespace

void QuitSignal::Install() {
    std::signal(SIGINT, &OnQuitSignal);
    std::signal(SIGTERM, &OnQuitSignal);
}

bool QuitSignal::Requested() {
    return received != 0;
}

int QuitSignal::Number() {
    return received;
}

void QuitSignal::Raise(int signalNumber) {
    received = signalNumber;
}

void QuitSignal::Reset() {
    received = 0;
}
