/*
 * Checks an address, finds the browser command, starts it as a child process and waits for its
 * exit away from the caller. openUrl() records the request first, so refusals are logged too; its
 * return value tells only whether the command started, and the exit status arrives later through
 * the report. Posted callbacks hold a weak pointer to alive_ and do nothing once the browser
 * object is gone.
 */
#include "platform/device/SpawnSystemBrowser.h"

#include "platform/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

extern char** environ;

namespace qzv {
namespace {

std::string lowerScheme(const std::string& address) {
  auto colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  std::string scheme = address.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return "";
  for (char& c : scheme) {
    unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return "";
    c = static_cast<char>(std::tolower(u));
  }
  return scheme;
}

}  // namespace

SpawnSystemBrowser::SpawnSystemBrowser(Application& app)
    : SpawnSystemBrowser(app, app.settings().textOr("browser_command", "xdg-open")) {}

SpawnSystemBrowser::SpawnSystemBrowser(Application& app, std::string command)
    : app_(app), command_(std::move(command)), waiter_(app.loop(), "browser") {}

SpawnSystemBrowser::~SpawnSystemBrowser() {
  *alive_ = false;
  waiter_.drain();
}

std::string SpawnSystemBrowser::findCommand(const std::string& command) {
  if (command.empty()) return "";
  // A command with a slash is taken as a path and skips the PATH search.
  if (command.find('/') != std::string::npos) return ::access(command.c_str(), X_OK) == 0 ? command : "";
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    // An empty PATH entry stands for the current directory.
    std::string candidate = (folder.empty() ? "." : folder) + "/" + command;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

bool SpawnSystemBrowser::canOpen(const std::string& address) const {
  // Refuses blanks, control characters and DEL anywhere. Taking the bytes as unsigned lets those
  // of UTF-8 above 0x7f pass.
  if (std::any_of(address.begin(), address.end(),
                  [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
    return false;
  std::string scheme = lowerScheme(address);
  // "mailto:" is 7 characters long, so at least one must follow it.
  if (scheme == "mailto") return address.size() > 7;
  if (scheme != "http" && scheme != "https") return false;
  std::string rest = address.substr(scheme.size() + 1);
  return rest.rfind("//", 0) == 0 && rest.size() > 2 && rest[2] != '/';
}

bool SpawnSystemBrowser::refuse(std::size_t request, std::string error, Report& report) {
  // Copied here because the lambda below moves `error` away.
  requests_[request].error = error;
  if (report)
    app_.loop().post([alive = std::weak_ptr<bool>(alive_), report = std::move(report), error = std::move(error)] {
      if (!alive.expired()) report(false, error);
    });
  return false;
}

bool SpawnSystemBrowser::openUrl(const std::string& address, Report report) {
  requests_.push_back({address, false, "", app_.now()});
  // An index rather than a reference, since later requests may reallocate the vector while this
  // command still runs.
  std::size_t request = requests_.size() - 1;
  if (!canOpen(address)) return refuse(request, "only http, https and mailto addresses are opened", report);
  std::string program = findCommand(command_);
  if (program.empty()) return refuse(request, "no system browser on this machine (" + command_ + ")", report);
  // argv holds the program, the address and the closing null that posix_spawn needs.
  std::vector<char*> argv = {program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t child = 0;
  // posix_spawn returns the error number itself instead of setting errno.
  if (int failure = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ))
    return refuse(request, "cannot start " + program + ": " + std::strerror(failure), report);
  app_.loop().post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) app_.notifications().post(didHandOverNotification);
  });
  // waitpid blocks until the command exits, so it runs on waiter_; `child` and `program` are
  // captured by value because openUrl() has returned by then.
  waiter_.async(
      [child, program] {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // A command killed by a signal counts as not opened, like one with a nonzero exit status.
        bool opened = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return std::make_pair(opened, opened ? std::string() : program + " could not open the address");
      },
      [this, alive = std::weak_ptr<bool>(alive_), request, report = std::move(report)](
          std::pair<bool, std::string> outcome) {
        if (alive.expired()) return;
        requests_[request].opened = outcome.first;
        requests_[request].error = outcome.second;
        if (report) report(outcome.first, outcome.second);
      });
  return true;
}

}  // namespace qzv
