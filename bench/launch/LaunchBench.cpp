// Launch: the time from the start of `qzv --headless --screenshot FILE` to
// its first frame (the screenshot written and closed), on a fresh data folder
// and on a second run over the folder of a first one, beside a process that
// links nothing and exits, in the same run. Each figure is the process's own
// wall time as the benchmark's manual time, in milliseconds; the launches
// also start the process that links nothing once an iteration and report
// "ours_us", "baseline_us" and "ratio" (launch over that process).
#include "bench/support/BenchFolder.h"
#include "generated/BuildPaths.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace qzv {
namespace {

using Clock = std::chrono::steady_clock;

// Starts `arguments` and returns its process id, or -1.
pid_t spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return child;
}

bool exitedWell(pid_t child) {
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Seconds from the start of qzv on `dataDir` to its screenshot being closed
// in `shots`; negative when the run failed.
double launchToFirstFrame(const std::filesystem::path& dataDir, const std::filesystem::path& shots) {
  const std::string shot = "first.png";
  std::filesystem::remove(shots / shot);
  int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, shots.c_str(), IN_CLOSE_WRITE) < 0) return -1;
  auto start = Clock::now();
  pid_t child = spawn({QZV_PROGRAM, "--headless", "--data", dataDir.string(), "--screenshot", (shots / shot).string()});
  double seconds = -1;
  alignas(inotify_event) char buffer[4096];
  while (child > 0 && seconds < 0) {
    ssize_t length = read(watch, buffer, sizeof buffer);
    if (length <= 0) break;
    auto end = Clock::now();
    for (char* at = buffer; at < buffer + length;) {
      auto* event = reinterpret_cast<inotify_event*>(at);
      if (event->len && shot == event->name) seconds = std::chrono::duration<double>(end - start).count();
      at += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  if (child <= 0 || !exitedWell(child)) return -1;
  return seconds;
}

// Seconds from the start of the process that links nothing to its exit;
// negative when it failed.
double nothingToExit() {
  auto start = Clock::now();
  pid_t child = spawn({QZV_NOTHING_PROGRAM});
  if (child <= 0 || !exitedWell(child)) return -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The launch beside the process that links nothing, as "ratio".
class BesideNothing {
 public:
  explicit BesideNothing(benchmark::State& state) : state_(state) {}
  void launched(double seconds) {
    double baseline = nothingToExit();
    if (baseline < 0) return state_.SkipWithError("the empty process failed");
    ours_ += seconds;
    baseline_ += baseline;
    ++runs_;
  }
  void report() {
    if (runs_ == 0 || baseline_ <= 0) return;
    state_.counters["ours_us"] = ours_ * 1e6 / runs_;
    state_.counters["baseline_us"] = baseline_ * 1e6 / runs_;
    state_.counters["ratio"] = ours_ / baseline_;
  }

 private:
  benchmark::State& state_;
  double ours_ = 0, baseline_ = 0;
  int runs_ = 0;
};

void BM_LaunchOnAFreshDataFolder(benchmark::State& state) {
  bench::BenchFolder shots;
  BesideNothing nothing(state);
  for (auto _ : state) {
    bench::BenchFolder data;
    double seconds = launchToFirstFrame(data.path(), shots.path());
    if (seconds < 0) state.SkipWithError("qzv did not draw its first frame");
    state.SetIterationTime(seconds);
    nothing.launched(seconds);
  }
  nothing.report();
}
BENCHMARK(BM_LaunchOnAFreshDataFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LaunchOnASecondRun(benchmark::State& state) {
  bench::BenchFolder shots, data;
  if (launchToFirstFrame(data.path(), shots.path()) < 0) state.SkipWithError("the first run failed");
  BesideNothing nothing(state);
  for (auto _ : state) {
    double seconds = launchToFirstFrame(data.path(), shots.path());
    if (seconds < 0) state.SkipWithError("qzv did not draw its first frame");
    state.SetIterationTime(seconds);
    nothing.launched(seconds);
  }
  nothing.report();
}
BENCHMARK(BM_LaunchOnASecondRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ProcessThatLinksNothing(benchmark::State& state) {
  for (auto _ : state) {
    double seconds = nothingToExit();
    if (seconds < 0) state.SkipWithError("the empty process failed");
    state.SetIterationTime(seconds < 0 ? 0 : seconds);
  }
}
BENCHMARK(BM_ProcessThatLinksNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace qzv
