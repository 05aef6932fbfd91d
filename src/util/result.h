#pragma once
// The library's one error convention: an operation that can fail returns a Result, which holds
// either its value or an Error naming the call that failed and why. No function signals failure
// by a magic value (a 0 that could be data, an empty list), and a failure is never turned into
// success on the way up: a caller that cannot handle an Error passes it on.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zelt {

// What a caller may do about an error beyond reporting it.
enum class ErrorKind {
  kFailed,        // anything else
  kAccessDenied,  // the thing is there, but this user may not use it: a setup step is missing
  kNotTaken,      // a write was acknowledged, but reading back shows other bytes than were written
};

struct Error {
  std::string call;    // what failed: "ioctl(HIDIOCSFEATURE) /dev/hidraw3", "read data command"
  std::string reason;  // the system's error text, or the device's answer
  ErrorKind kind = ErrorKind::kFailed;

  // "call: reason", or the call alone when no reason is known.
  std::string Text() const { return reason.empty() ? call : call + ": " + reason; }
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T value_or(T fallback) const& { return ok() ? value() : std::move(fallback); }

  const Error& error() const { return std::get<1>(state_); }

  // Holds this value (an error equals no value).
  friend bool operator==(const Result& result, const T& value) {
    return result.ok() && result.value() == value;
  }

 private:
  std::variant<T, Error> state_;
};

// The outcome of an operation that gives back nothing but success or an Error.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

using Status = Result<void>;

inline Status Ok() { return {}; }

}  // namespace zelt
