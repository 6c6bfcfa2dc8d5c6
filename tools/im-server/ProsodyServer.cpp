/*
 * Runs prosody as a child process whose output is the only sign of its state. The constructor
 * reserves the ports and writes them into the configuration; start() calls launch(), which reads
 * the child's output through a pipe until startupState() can judge it, and on refused ports
 * start() reserves new ones, rewrites the configuration and tries again. Once the server listens,
 * a thread takes over the pipe and copies it to a log until the server ends. stop() undoes this in
 * a fixed order, and both launch() and the destructor use it.
 */
#include "tools/im-server/ProsodyServer.h"
#include "generated/BuildPaths.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace qzv {

namespace {

// The search resumes after the inserted text, so a replacement that contains the placeholder is
// not replaced again: "a" to "aa" turns "aba" into "aabaa". `from` must not be empty.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Runs `arguments` with its output going to `outputFd` and its input coming
// from `inputFd` (/dev/null for -1).
pid_t spawn(const std::vector<std::string>& arguments, int outputFd, int inputFd = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outputFd >= 0) {
    // The copies made by dup2 lose the close-on-exec flag, so pipe ends opened with O_CLOEXEC
    // reach the child only as its standard streams.
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (inputFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The pointers borrow the strings of `arguments`, which outlive the spawn call; the list must
  // end in a null pointer.
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The child starts with no signal blocked, whatever its parent blocks.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  // A blocked mask would be inherited: with SIGTERM blocked, the signal from stop() would stay
  // pending and its waitpid would not return.
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// What the server's output so far tells of its ports. Each service says where
// it was activated ("Activated service 'c2s' on [127.0.0.1]:5222", "... on no
// ports" when it bound none), after an error line for each port it could not
// bind.
enum class Startup { pending, listening, portRefused };

Startup startupState(const std::string& said, int clientPort, int httpPort) {
  if (said.find("Failed to open server port") != std::string::npos) return Startup::portRefused;
  auto activatedOn = [&said](const std::string& service) -> std::optional<std::string> {
    const std::string line = "Activated service '" + service + "' on ";
    auto at = said.find(line);
    auto end = at == std::string::npos ? at : said.find('\n', at);
    if (end == std::string::npos) return std::nullopt;
    return said.substr(at + line.size(), end - at - line.size());
  };
  auto ours = [](int port) { return "[127.0.0.1]:" + std::to_string(port); };
  auto client = activatedOn("c2s");
  auto http = activatedOn("http");
  // Anything but exactly our address and port counts as refused, "no ports" included. While just
  // one service has reported, and correctly, the state stays pending.
  if ((client && *client != ours(clientPort)) || (http && *http != ours(httpPort))) return Startup::portRefused;
  return client && http ? Startup::listening : Startup::pending;
}

}  // namespace

// The ports are reserved before the body runs because writeConfig() puts their numbers into the
// file.
ProsodyServer::ProsodyServer(std::filesystem::path folder, std::string domain, Storage storage)
    : folder_(std::move(folder)),
      config_(folder_ / "prosody.cfg.lua"),
      domain_(std::move(domain)),
      storage_(storage),
      clientPort_(PortReservation::any()),
      httpPort_(PortReservation::any()) {
  std::filesystem::create_directories(folder_ / "data");
  std::filesystem::create_directories(folder_ / "certs");
  writeConfig();
}

ProsodyServer::~ProsodyServer() { stop(); }

void ProsodyServer::writeConfig() {
  std::ifstream in(QZV_PROSODY_TEMPLATE);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) throw std::runtime_error("cannot read " + std::string(QZV_PROSODY_TEMPLATE));
  std::string config = text.str();
  config = replaceAll(config, "@FOLDER@", folder_.string());
  config = replaceAll(config, "@DOMAIN@", domain_);
  config = replaceAll(config, "@C2S_PORT@", std::to_string(clientPort()));
  config = replaceAll(config, "@HTTP_PORT@", std::to_string(httpPort()));
  config = replaceAll(config, "@MODULES@", (std::filesystem::path(QZV_PROSODY_TEMPLATE).parent_path() / "modules").string());
  // `kept` puts all storage into one SQLite file under data; `quick` moves only the archive to
  // memory and leaves the rest at the server's default.
  config = replaceAll(config, "@STORAGE@",
                      storage_ == Storage::kept
                          ? "storage = \"sql\"\nsql = { driver = \"SQLite3\", database = \"" +
                                (folder_ / "data" / "prosody.sqlite").string() + "\" }"
                          : "storage = { archive = \"memory\" }");
  std::ofstream out(config_);
  out << config;
  if (!out) throw std::runtime_error("cannot write " + config_.string());
}

bool ProsodyServer::start() {
  if (pid_ > 0) return true;
  for (int attempt = 1;; ++attempt) {
    Launch outcome = launch();
    if (outcome == Launch::listening) {
      problem_.clear();
      return started_ = true;
    }
    // Only refused ports are worth another try, and only while no client can know them. The third
    // attempt is the last, which makes two trades. launch() has already stopped the child when it
    // reports a failure.
    if (started_ || outcome != Launch::portRefused || attempt == 3) return false;
    // Someone that does not reserve ports bound one of ours.
    try {
      clientPort_ = PortReservation::any();
      httpPort_ = PortReservation::any();
      writeConfig();
    } catch (const std::runtime_error& failure) {
      // Appended, so the server's own output from the failed launch stays in the message.
      problem_ += std::string("\n") + failure.what();
      return false;
    }
  }
}

ProsodyServer::Launch ProsodyServer::launch() {
  int pipes[2];
  if (::pipe2(pipes, O_CLOEXEC) != 0) {
    problem_ = "no pipe for the output of prosody";
    return Launch::failed;
  }
  // The child gets the write end, and the parent's copy is closed right after: otherwise the read
  // below would not see the end of the output when the server exits.
  pid_ = spawn({"prosody", "--config", config_.string(), "-F"}, pipes[1]);
  ::close(pipes[1]);
  output_ = pipes[0];
  if (pid_ <= 0) {
    problem_ = "prosody could not be started";
    ::close(output_);
    output_ = -1;
    return Launch::failed;
  }
  // The server reports a service once its sockets listen, so its word is
  // enough; a connection could reach someone else's listener instead.
  std::string said;
  Startup state = Startup::pending;
  // One deadline for the whole start, not for each read: after 12 s of output the next poll waits
  // at most 18 s.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (state == Startup::pending) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd wait{output_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    ssize_t got = ::read(output_, buffer, sizeof buffer);
    // The output ended before both services reported. The state is still pending, so this ends as
    // Launch::failed, as a timeout does.
    if (got <= 0) break;
    said.append(buffer, static_cast<std::size_t>(got));
    state = startupState(said, clientPort(), httpPort());
  }
  if (state == Startup::listening) {
    // Later output goes to a file, so that the pipe never fills.
    drain_ = std::thread([fd = output_, file = folder_ / "prosody.log", said] {
      std::ofstream log(file, std::ios::app);
      log << said;
      char buffer[4096];
      for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) log.write(buffer, got).flush();
    });
    return Launch::listening;
  }
  // Keeps the tail, where the reason for a failure usually is: of 5000 bytes, the last 2000.
  problem_ = said.size() > 2000 ? said.substr(said.size() - 2000) : said;
  stop();
  return state == Startup::portRefused ? Launch::portRefused : Launch::failed;
}

void ProsodyServer::stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  // The thread ends only after the server has closed its end of the pipe, so the join follows the
  // wait. The descriptor is closed last, since the thread reads from it until then.
  if (drain_.joinable()) drain_.join();
  if (output_ >= 0) ::close(output_);
  output_ = -1;
}

bool ProsodyServer::addAccount(const std::string& name, const std::string& password) {
  // The password goes through the input, asked twice, never on a command
  // line that any local user can read. It is in the pipe before the child
  // starts, so a child that ends early cannot break the write.
  if (password.empty() || password.find_first_of("\r\n") != std::string::npos) return false;
  // Each answer ends at a line break, which is why a password holding one is turned down above.
  const std::string answers = password + "\n" + password + "\n";
  int pipes[2];
  if (::pipe2(pipes, O_CLOEXEC) != 0) return false;
  bool written = ::write(pipes[1], answers.data(), answers.size()) == static_cast<ssize_t>(answers.size());
  ::close(pipes[1]);
  pid_t pid = written ? spawn({"prosodyctl", "--config", config_.string(), "register", name, domain_}, -1, pipes[0]) : -1;
  ::close(pipes[0]);
  if (pid <= 0) return false;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return false;
  // A child ended by a signal has no exit status and counts as a failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Uses the ports of the moment. start() may trade them until it first succeeds, so settings taken
// before that can go out of date.
XmppSettings ProsodyServer::settings() const {
  XmppSettings settings;
  settings.host = "127.0.0.1";
  settings.port = clientPort();
  settings.domain = domain_;
  settings.shareUrl = "http://127.0.0.1:" + std::to_string(httpPort()) + "/file_share/";
  return settings;
}

}  // namespace qzv
