#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace testing_support {

namespace {

int StatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

std::string Failed(const char* what, const std::string& detail = "") {
  return std::string(what) + (detail.empty() ? "" : " " + detail) + ": " + std::strerror(errno);
}

}  // namespace

ChildProcess::~ChildProcess() {
  if (Started() && !status_) Kill();
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), status_(other.status_), error_(std::move(other.error_)) {
  other.pid_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    if (Started() && !status_) Kill();
    pid_ = other.pid_;
    status_ = other.status_;
    error_ = std::move(other.error_);
    other.pid_ = -1;
  }
  return *this;
}

pid_t ChildProcess::ForkGuarded() {
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    error_ = Failed("fork");
    pid_ = -1;
    return -1;
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here on: the test process may have
    // had other threads. A parent that died before the prctl took effect
    // would leave no one to wait for this process.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(126);
    pid_ = 0;
    return 0;
  }
  pid_ = pid;
  return pid;
}

ChildProcess ChildProcess::Exec(const std::string& program, const std::vector<std::string>& environment,
                                const std::string& outputFile, const std::string& errorFile) {
  ChildProcess child;
  // Everything the child needs is made here, before the fork.
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), nullptr};
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
  const int out = open(outputFile.c_str(), flags, 0644);
  if (out < 0) {
    child.error_ = Failed("open", outputFile);
    return child;
  }
  const int err = open(errorFile.c_str(), flags, 0644);
  if (err < 0) {
    child.error_ = Failed("open", errorFile);
    close(out);
    return child;
  }
  if (child.ForkGuarded() == 0) {
    // The test may have blocked or ignored signals; the program starts with
    // the defaults, as from a shell.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction dflt {};
    dflt.sa_handler = SIG_DFL;
    for (int s = 1; s < NSIG; ++s) sigaction(s, &dflt, nullptr);
    if (dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) _exit(127);
    execve(program.c_str(), argv.data(), envp.data());
    static const char kExecFailed[] = "exec failed\n";
    (void)!write(STDERR_FILENO, kExecFailed, sizeof kExecFailed - 1);
    _exit(127);
  }
  close(out);
  close(err);
  return child;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
  if (status_ || !Started()) return status_;
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int raw = 0;
    const pid_t done = waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      status_ = StatusOf(raw);
      return status_;
    }
    if (done < 0 && errno != EINTR) {
      // Reaped elsewhere: its status is lost.
      status_ = -1;
      return status_;
    }
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool ChildProcess::Signal(int signal) {
  if (!Running()) return false;
  return kill(pid_, signal) == 0;
}

int ChildProcess::Kill() {
  if (!Started()) return -1;
  if (!status_) {
    kill(pid_, SIGKILL);
    int raw = 0;
    pid_t done;
    do {
      done = waitpid(pid_, &raw, 0);
    } while (done < 0 && errno == EINTR);
    status_ = done == pid_ ? StatusOf(raw) : -1;
  }
  return *status_;
}

}  // namespace testing_support
