#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace gsod::test {

// What `work` reported when run in a child process as user "nobody":
// root passes every permission check, so a permission test drops to a
// user the checks apply to. Starts with kDropFailed when the child could
// not change user, and holds kChildFailed when the child did not end well.
inline constexpr const char* kDropFailed = "SETUID-FAILED ";
inline constexpr const char* kChildFailed = "CHILD-FAILED";

inline std::string reportAsNobody(const std::function<std::string()>& work) {
  constexpr uid_t kNobody = 65534;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return kChildFailed;
  const pid_t child = ::fork();
  if (child < 0) return kChildFailed;
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string report;
    if (::geteuid() == 0 && (::setresgid(kNobody, kNobody, kNobody) != 0 ||
                             ::setresuid(kNobody, kNobody, kNobody) != 0))
      report = std::string(kDropFailed) + std::strerror(errno);
    else
      report = work();
    [[maybe_unused]] auto n = ::write(pipeFds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string report;
  char buf[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) report.append(buf, std::size_t(n));
  ::close(pipeFds[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return kChildFailed;
  return report;
}

}  // namespace gsod::test
