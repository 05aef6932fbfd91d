#pragma once
// The library's one error convention: an operation that can fail returns a Result, which holds
// either its value or an Error naming the call that failed and why (or an error type of its own
// where the caller acts on the kind, such as a rule's refusal). No function signals failure
// by a magic value (a 0 that could be data, an empty list), and a failure is never turned into
// success on the way up: a caller that cannot handle an Error passes it on.

#include <optional>
#include <string>
#include <type_traits>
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

// What failed: an Error (the call and why), or a kind of its own that tells the caller more (a
// rule's refusal, a flow's outcome). T and E must differ.
template <typename T, typename E = Error>
class [[nodiscard]] Result {
  static_assert(!std::is_same_v<T, E>, "a result's value and error types must differ");

 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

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

  const E& error() const { return std::get<1>(state_); }

  // Holds this value (an error equals no value).
  friend bool operator==(const Result& result, const T& value) {
    return result.ok() && result.value() == value;
  }

 private:
  std::variant<T, E> state_;
};

// The outcome of an operation that gives back nothing but success or an error.
template <typename E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  Result(E error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const E& error() const { return *error_; }

 private:
  std::optional<E> error_;
};

using Status = Result<void>;

inline Status Ok() { return {}; }

// A rule said no, as an error kind of its own: which rule, the language string a window shows
// for it ("Str106"; empty when it has none) and the text a command line prints.
template <typename Kind>
struct Refusal {
  Kind kind;
  std::string string_id;
  std::string text;

  bool operator==(const Refusal&) const = default;
};

}  // namespace zelt
