#pragma once
// Errors are values. An `Error` is empty (success) or carries a message, an
// optional kind (a package-level `ErrorKind` that callers test for), an
// optional wrapped cause and, for joined errors, its members.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace base {

// A fixed error kind. Kinds are compared by identity, never by their text.
struct ErrorKind {
  std::string_view text;
};

class Error {
 public:
  Error() = default;
  // An error of a fixed kind whose text is the kind's text.
  Error(const ErrorKind& kind);  // NOLINT: a kind is usable where an error is expected

  static Error message(std::string text);
  // `text` already contains the cause's text (the "...: %w" form).
  static Error wrap(std::string text, Error cause);
  static Error wrap(std::string text, std::vector<Error> causes);
  // Null members are dropped; no members left gives success.
  static Error join(std::vector<Error> members);

  bool ok() const { return node_ == nullptr; }
  bool failed() const { return node_ != nullptr; }
  const std::string& text() const;

  // True when this error, a cause at any depth or any joined member is `kind`.
  bool is(const ErrorKind& kind) const;
  const Error* cause() const;
  const std::vector<Error>& members() const;

 private:
  struct Node {
    std::string text;
    const ErrorKind* kind = nullptr;
    std::vector<Error> causes;  // one for a wrap, several for a join
    bool joined = false;
  };
  std::shared_ptr<const Node> node_;
};

inline bool is(const Error& err, const ErrorKind& kind) { return err.is(kind); }

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}  // NOLINT
  Result(Error err) : v_(std::move(err)) {}  // NOLINT
  Result(const ErrorKind& kind) : v_(Error(kind)) {}  // NOLINT

  bool ok() const { return std::holds_alternative<T>(v_); }
  bool failed() const { return !ok(); }
  T& value() & { return std::get<T>(v_); }
  const T& value() const& { return std::get<T>(v_); }
  T&& value() && { return std::get<T>(std::move(v_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  // The error of a failed result; success (empty) when a value is held.
  Error error() const { return ok() ? Error() : std::get<Error>(v_); }

 private:
  std::variant<T, Error> v_;
};

}  // namespace base
