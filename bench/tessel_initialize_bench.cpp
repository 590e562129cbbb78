// The FFT library's load-time initialiser as a newly loaded plug-in meets it:
// every measurement runs in a child forked before anything was initialised,
// with and without the cycle counter's 10 ms calibration.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "tessel/initialize.h"

namespace {

// Seconds the initialiser took in a fresh child; negative when the child failed.
double secondsInFreshChild(void (*initialize)()) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return -1;
  }
  if (pid == 0) {
    close(fds[0]);
    const auto start = std::chrono::steady_clock::now();
    initialize();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool written = write(fds[1], &seconds, sizeof seconds) == static_cast<ssize_t>(sizeof seconds);
    _exit(written ? 0 : 1);
  }
  close(fds[1]);
  double seconds = -1;
  if (read(fds[0], &seconds, sizeof seconds) != static_cast<ssize_t>(sizeof seconds)) seconds = -1;
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) seconds = -1;
  return seconds;
}

void BM_Initialize(benchmark::State& state, void (*initialize)()) {
  for (auto _ : state) {
    const double seconds = secondsInFreshChild(initialize);
    if (seconds < 0) {
      state.SkipWithError("the initialising child failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

BENCHMARK_CAPTURE(BM_Initialize, with_calibration, &tessel::Initialize)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Initialize, without_calibration, &tessel::InitializeWithoutCalibration)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
