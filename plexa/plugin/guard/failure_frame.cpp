/*
 * Turns the exception being handled into one message on standard error. logCurrentException()
 * rethrows it to find its text, logPanic() adds the stack, and logError() does the writing.
 */
#include "plexa/plugin/guard/failure_frame.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/format.h"

namespace plexa::plugin {

namespace {

constexpr int kMaxFrames = 64;

std::string stackTrace() {
  void* frames[kMaxFrames];
  int n = backtrace(frames, kMaxFrames);
  std::string text;
  // Null when its allocation fails; the raw addresses are printed then.
  char** symbols = backtrace_symbols(frames, n);
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += '\n';
    if (symbols != nullptr) {
      text += symbols[i];
    } else {
      text += base::format("%#x", reinterpret_cast<uintptr_t>(frames[i]));
    }
  }
  // The array and its strings are one allocation, so the strings are not freed singly.
  std::free(symbols);
  return text;
}

}  // namespace

void logError(std::string_view text) noexcept {
  while (!text.empty()) {
    ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
    // A short write goes round again with the rest; an error drops the rest, so the loop ends.
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

void logPanic(std::string_view entryPoint, std::string_view value) {
  logError(base::format("plexa: panic in %s: %v\n%s\n", entryPoint, value, stackTrace()));
}

namespace detail {

void logCurrentException(std::string_view entryPoint) noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& e) {
      logPanic(entryPoint, e.what());
    } catch (...) {
      logPanic(entryPoint, kUnknownFailure);
    }
  } catch (...) {
    // Logging itself failed (out of memory): the answer matters more.
  }
}

}  // namespace detail

}  // namespace plexa::plugin
