#pragma once
// Test support: records when ticks happen and lets a test wait for them.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "plexa/ui/uitimer/run_loop.h"

namespace plexa::uitimer::testing {

class TickLog {
 public:
  // Notifies under the lock, so a waiter may destroy the log as soon as it
  // sees the tick.
  void record() {
    std::lock_guard lock(mu_);
    times_.push_back(absoluteTimeGetCurrent());
    changed_.notify_all();
  }

  // True once at least `n` ticks were recorded, false after `timeout`.
  bool waitFor(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::unique_lock lock(mu_);
    return changed_.wait_for(lock, timeout, [&] { return times_.size() >= n; });
  }

  std::size_t count() {
    std::lock_guard lock(mu_);
    return times_.size();
  }

  std::vector<AbsoluteTime> times() {
    std::lock_guard lock(mu_);
    return times_;
  }

 private:
  std::mutex mu_;
  std::condition_variable changed_;
  std::vector<AbsoluteTime> times_;
};

// The lines of `text` that end in a line feed; "" when the text does not.
inline std::vector<std::string_view> completeLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) return {""};
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

// "YYYY/MM/DD hh:mm:ss uitimer: panic in tick: <value>"
inline bool isTickPanicLine(std::string_view line, std::string_view value) {
  constexpr std::string_view kStamp = "0000/00/00 00:00:00 ";
  if (line.size() < kStamp.size()) return false;
  for (std::size_t i = 0; i < kStamp.size(); ++i) {
    const bool digit = line[i] >= '0' && line[i] <= '9';
    if (kStamp[i] == '0' ? !digit : line[i] != kStamp[i]) return false;
  }
  return line.substr(kStamp.size()) == std::string("uitimer: panic in tick: ") + std::string(value);
}

}  // namespace plexa::uitimer::testing
