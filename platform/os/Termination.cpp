#include "platform/os/Termination.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace plat {
namespace {
volatile std::sig_atomic_t gRequested = 0;
extern "C" void OnTerminationSignal(int) { gRequested = 1; }
}  // namespace

void InstallTerminationHandler() {
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool TerminationRequested() { return gRequested != 0; }

bool TakeTerminationRequest() {
  if (gRequested == 0) return false;
  gRequested = 0;
  return true;
}

void RequestTermination() { gRequested = 1; }

}  // namespace plat
