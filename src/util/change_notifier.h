#pragma once
// The one change callback of an editor model. A model runs each user action through Run with a
// function that takes a snapshot of everything its views show; the listener is called once after
// the action, and only when the snapshot differs.

#include <functional>
#include <type_traits>
#include <utility>

namespace zelt {

class ChangeNotifier {
 public:
  void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

  template <typename TakeSnapshot, typename Action>
  auto Run(const TakeSnapshot& take_snapshot, Action&& action) {
    const auto before = take_snapshot();
    if constexpr (std::is_void_v<decltype(action())>) {
      action();
      Notify(before == take_snapshot());
    } else {
      auto result = action();
      Notify(before == take_snapshot());
      return result;
    }
  }

 private:
  void Notify(bool unchanged) {
    if (!unchanged && listener_) listener_();
  }

  std::function<void()> listener_;
};

}  // namespace zelt
