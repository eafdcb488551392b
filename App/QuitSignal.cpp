#include "App/QuitSignal.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace {

// Written by the handler, so nothing but a lock-free sig_atomic_t store may happen there.
volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int signalNumber) {
    received = signalNumber;
}

}  // namespace

void QuitSignal::Install() {
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        std::signal(signalNumber, &OnQuitSignal);
        sigaddset(&quitSignals, signalNumber);
    }
    // A launcher may start us with them blocked; one that arrived already is handled now.
    sigprocmask(SIG_UNBLOCK, &quitSignals, nullptr);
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
