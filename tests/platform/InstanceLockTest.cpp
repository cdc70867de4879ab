#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/os/InstanceLock.h"
#include "platform/os/Termination.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"
#include "support/WaitUntil.h"

namespace {

// Runs fn in a child process and returns its exit code; -1 when the child
// could not be started or did not end in time.
template <typename Fn>
int InChild(Fn fn) {
  testing_support::ChildProcess child = testing_support::ChildProcess::Fork(fn);
  if (!child.Started()) {
    ADD_FAILURE() << child.error();
    return -1;
  }
  return child.WaitForExit(testing_support::kGenerousDeadline).value_or(-1);
}

TEST(InstanceLock, OneHolderPerUserUntilItsProcessEnds) {
  testing_support::ScopedProgramFolder folder;
  const std::string name = "KV-TEST-" + std::to_string(getpid());
  // A process that takes the lock and dies gives it back.
  EXPECT_EQ(InChild([&] { return plat::AcquireInstanceLock(name) ? 0 : 1; }), 0);
  ASSERT_TRUE(plat::AcquireInstanceLock(name));
  EXPECT_TRUE(plat::AcquireInstanceLock(name));  // the holder may ask again
  // Another process opening the file finds it locked. (A forked child shares
  // this process's memory and lock, so it asks the kernel directly.)
  const std::string file = folder.appData() + "/ORBAL VENTE/" + name + ".lock";
  EXPECT_EQ(InChild([&] {
              const int fd = open(file.c_str(), O_RDWR);
              return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0 ? 1 : 0;
            }),
            1);
  EXPECT_TRUE(testing_support::ReadText(file).empty());
}

TEST(Termination, SignalsOnlyRaiseTheCloseRequest) {
  plat::InstallTerminationHandler();
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    ASSERT_FALSE(plat::TerminationRequested());
    raise(signal);
    EXPECT_TRUE(plat::TerminationRequested()) << signal;
    EXPECT_TRUE(plat::TakeTerminationRequest());
    EXPECT_FALSE(plat::TakeTerminationRequest());
  }
  struct sigaction dflt {};
  dflt.sa_handler = SIG_DFL;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &dflt, nullptr);
}

}  // namespace
