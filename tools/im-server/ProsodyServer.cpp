#include "tools/im-server/ProsodyServer.h"
#include "generated/BuildPaths.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace qzv {

namespace {

// A port the system hands out as free; the server binds it moments later.
int freePort() {
  int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  if (sock < 0) throw std::runtime_error("no socket for a free port");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = -1;
  if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(sock);
  if (port <= 0) throw std::runtime_error("no free loopback port");
  return port;
}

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
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The child starts with no signal blocked, whatever its parent blocks.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

ProsodyServer::ProsodyServer(std::filesystem::path folder, std::string domain, Storage storage)
    : folder_(std::move(folder)), domain_(std::move(domain)) {
  std::filesystem::create_directories(folder_ / "data");
  std::filesystem::create_directories(folder_ / "certs");
  clientPort_ = freePort();
  do httpPort_ = freePort();
  while (httpPort_ == clientPort_);
  std::ifstream in(QZV_PROSODY_TEMPLATE);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) throw std::runtime_error("cannot read " + std::string(QZV_PROSODY_TEMPLATE));
  std::string config = text.str();
  config = replaceAll(config, "@FOLDER@", folder_.string());
  config = replaceAll(config, "@DOMAIN@", domain_);
  config = replaceAll(config, "@C2S_PORT@", std::to_string(clientPort_));
  config = replaceAll(config, "@HTTP_PORT@", std::to_string(httpPort_));
  config = replaceAll(config, "@MODULES@", (std::filesystem::path(QZV_PROSODY_TEMPLATE).parent_path() / "modules").string());
  config = replaceAll(config, "@STORAGE@",
                      storage == Storage::kept
                          ? "storage = \"sql\"\nsql = { driver = \"SQLite3\", database = \"" +
                                (folder_ / "data" / "prosody.sqlite").string() + "\" }"
                          : "storage = { archive = \"memory\" }");
  config_ = folder_ / "prosody.cfg.lua";
  std::ofstream out(config_);
  out << config;
  if (!out) throw std::runtime_error("cannot write " + config_.string());
}

ProsodyServer::~ProsodyServer() { stop(); }

bool ProsodyServer::start() {
  if (pid_ > 0) return true;
  int pipes[2];
  if (::pipe2(pipes, O_CLOEXEC) != 0) return false;
  pid_ = spawn({"prosody", "--config", config_.string(), "-F"}, pipes[1]);
  ::close(pipes[1]);
  output_ = pipes[0];
  if (pid_ <= 0) {
    problem_ = "prosody could not be started";
    ::close(output_);
    output_ = -1;
    return false;
  }
  // The server tells of each service it activates; the http one comes last.
  std::string said;
  const std::string ready = "Activated service 'http' on";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (said.find(ready) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd wait{output_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    ssize_t got = ::read(output_, buffer, sizeof buffer);
    if (got <= 0) break;
    said.append(buffer, static_cast<std::size_t>(got));
  }
  // The port may take connections a moment after the server says so; the
  // waits between tries are waits for its output, bounded by the deadline.
  auto accepts = [this] {
    int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(clientPort_));
    bool ok = sock >= 0 && ::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (sock >= 0) ::close(sock);
    return ok;
  };
  bool listening = said.find(ready) != std::string::npos;
  while (listening && !accepts()) {
    pollfd wait{output_, POLLIN, 0};
    if (std::chrono::steady_clock::now() > deadline) {
      listening = false;
      break;
    }
    if (::poll(&wait, 1, 20) > 0) {
      char buffer[4096];
      ssize_t got = ::read(output_, buffer, sizeof buffer);
      if (got <= 0) {
        listening = false;
        break;
      }
      said.append(buffer, static_cast<std::size_t>(got));
    }
  }
  if (listening) {
    // Later output goes to a file, so that the pipe never fills.
    drain_ = std::thread([fd = output_, file = folder_ / "prosody.log", said] {
      std::ofstream log(file, std::ios::app);
      log << said;
      char buffer[4096];
      for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) log.write(buffer, got).flush();
    });
    return true;
  }
  problem_ = said.size() > 2000 ? said.substr(said.size() - 2000) : said;
  stop();
  return false;
}

void ProsodyServer::stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  if (drain_.joinable()) drain_.join();
  if (output_ >= 0) ::close(output_);
  output_ = -1;
}

bool ProsodyServer::addAccount(const std::string& name, const std::string& password) {
  // The password goes through the input, asked twice, never on a command
  // line that any local user can read. It is in the pipe before the child
  // starts, so a child that ends early cannot break the write.
  if (password.empty() || password.find_first_of("\r\n") != std::string::npos) return false;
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
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

XmppSettings ProsodyServer::settings() const {
  XmppSettings settings;
  settings.host = "127.0.0.1";
  settings.port = clientPort_;
  settings.domain = domain_;
  settings.shareUrl = "http://127.0.0.1:" + std::to_string(httpPort_) + "/file_share/";
  return settings;
}

}  // namespace qzv
