#pragma once
// The guard every core entry point runs its body in: a failure that
// unwinds (an exception) never reaches the host. The failure is written to
// standard error as "plexa: panic in <entry point>: <value>\n<stack>\n" and
// the entry point answers its failure result.

#include <cstdint>
#include <exception>
#include <string_view>
#include <type_traits>

namespace plexa::plugin {

// The failure value of a caught exception that is not a std::exception.
inline constexpr std::string_view kUnknownFailure = "unknown failure";

// Writes the failure message, with the calling thread's stack, in one write.
void logPanic(std::string_view entryPoint, std::string_view value);

// Writes `text` to standard error in one write; never fails.
void logError(std::string_view text) noexcept;

namespace detail {
// Logs the exception being handled; only inside a catch block.
void logCurrentException(std::string_view entryPoint) noexcept;
}  // namespace detail

// Runs `body`; after a failure the answer is the result type's zero value
// (0, 0.0 or no pointer), or nothing for a void body.
template <typename Body>
auto recoverPanic(std::string_view entryPoint, Body&& body) noexcept -> decltype(body()) {
  using Result = decltype(body());
  try {
    return body();
  } catch (...) {
    detail::logCurrentException(entryPoint);
  }
  if constexpr (!std::is_void_v<Result>) return Result{};
}

// Runs `body`, which answers a result code; after a failure the answer is
// 1 (false).
template <typename Body>
int32_t recoverPanicResult(std::string_view entryPoint, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    detail::logCurrentException(entryPoint);
  }
  return 1;
}

}  // namespace plexa::plugin
