#pragma once
// SIGINT, SIGTERM and SIGHUP ask the game to close like the close box does:
// the handler only raises a flag, and the message pump turns it into a close
// of the window, so the process ends through its normal teardown and writes
// what it writes at exit.
namespace plat {

void InstallTerminationHandler();
bool TerminationRequested();
// Consumes the request (the pump closes the window once per signal).
bool TakeTerminationRequest();
// Tests raise the request without a signal.
void RequestTermination();

}  // namespace plat
