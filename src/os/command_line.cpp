/*
 * Runs a command in a child process and waits for its status. The interpreter, the merged
 * environment and the argument list are all built before the fork, so the child only resets two
 * signals and calls execve. The parent ignores those signals until it returns.
 */
#include "os/command_line.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace tolvek {

namespace {

std::string interpreter() {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && *comspec != '\0' && ::access(comspec, X_OK) == 0) return comspec;
  return "/bin/sh";
}

// This process's environment with the given entries in place of their names.
std::vector<std::string> child_environment(const std::vector<std::string>& added) {
  std::vector<std::string> entries(added);
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const std::string_view entry(*e);
    const std::string_view name = entry.substr(0, entry.find('='));
    bool replaced = false;
    // The comparison takes in the "=", so an added PATH=/x displaces an inherited PATH=/bin but
    // leaves PATH2=/y alone.
    for (const std::string& a : added) replaced = replaced || a.compare(0, name.size() + 1, std::string(name) + "=") == 0;
    if (!replaced) entries.emplace_back(entry);
  }
  return entries;
}

// Ignores a signal for as long as it lives.
class IgnoredSignal {
 public:
  explicit IgnoredSignal(int signal) : signal_(signal) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(signal_, &ignore, &previous_);
  }
  ~IgnoredSignal() { ::sigaction(signal_, &previous_, nullptr); }
  IgnoredSignal(const IgnoredSignal&) = delete;
  IgnoredSignal& operator=(const IgnoredSignal&) = delete;

 private:
  int signal_;
  struct sigaction previous_ {};
};

}  // namespace

int run_command_line(const std::string& command, const std::vector<std::string>& environment) {
  const std::string shell = interpreter();
  std::vector<std::string> entries = child_environment(environment);
  std::vector<char*> envp;
  // These pointers lead into the strings of entries, which must stay unchanged until the execve.
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  const char* argv[] = {shell.c_str(), "-c", command.c_str(), nullptr};

  // An interrupted command must not end the program with its records.
  const IgnoredSignal no_interrupt(SIGINT);
  const IgnoredSignal no_quit(SIGQUIT);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  // Ignored signals stay ignored across execve, so the child restores the defaults first. If
  // execve fails, _exit gives 127 without running the parent's exit handlers or flushing its
  // copied stdio buffers.
  if (child == 0) {
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    ::execve(shell.c_str(), const_cast<char* const*>(argv), envp.data());
    ::_exit(127);
  }
  int status = 0;
  // A signal handled meanwhile can interrupt the wait, which then starts again.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string shell_quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and the quoting reopened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

}  // namespace tolvek
