#pragma once
// The one way a model tells its views that what they show changed. A model derives from
// Observable<View>, builds its view state in MakeView, runs every action through Change and ends
// its constructor with Republish. Listeners are told once after the outermost Change, and only
// when the view it publishes differs from the one it published last; Republish publishes again
// when something outside the model that its view reads has changed (a language, a library,
// another model). UI thread only.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace zelt {

// The listeners of one model, shared with the subscriptions so that either may go first.
struct ObservableListeners {
  std::size_t next_id = 0;
  std::vector<std::pair<std::size_t, std::function<void()>>> entries;
};

// Keeps one listener of a model subscribed while it lives; the listener may outlive the model.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept
      : listeners_(std::move(other.listeners_)), id_(other.id_) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      End();
      listeners_ = std::move(other.listeners_);
      id_ = other.id_;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { End(); }

 private:
  template <typename View>
  friend class Observable;
  Subscription(std::weak_ptr<ObservableListeners> listeners, std::size_t id)
      : listeners_(std::move(listeners)), id_(id) {}
  void End() {
    if (const auto listeners = listeners_.lock()) {
      std::erase_if(listeners->entries, [this](const auto& entry) { return entry.first == id_; });
    }
    listeners_.reset();
  }

  std::weak_ptr<ObservableListeners> listeners_;
  std::size_t id_ = 0;
};

template <typename View>
class Observable {
 public:
  using Subscription = zelt::Subscription;

  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  Subscription Subscribe(std::function<void()> listener) const {
    const std::size_t id = listeners_->next_id++;
    listeners_->entries.emplace_back(id, std::move(listener));
    return Subscription(listeners_, id);
  }

  const View& view() const { return view_; }

 protected:
  Observable() = default;
  ~Observable() = default;

  virtual View MakeView() const = 0;

  // Runs one action of the model; changes nest, and only the outermost publishes.
  template <typename Action>
  decltype(auto) Change(Action&& action) {
    struct Depth {
      Observable& model;
      explicit Depth(Observable& observable) : model(observable) { ++model.change_depth_; }
      ~Depth() { --model.change_depth_; }
    };
    if constexpr (std::is_void_v<std::invoke_result_t<Action>>) {
      {
        Depth depth(*this);
        std::forward<Action>(action)();
      }
      Republish();
    } else {
      decltype(auto) result = [&]() -> decltype(auto) {
        Depth depth(*this);
        return std::forward<Action>(action)();
      }();
      Republish();
      return result;
    }
  }

  void Republish() {
    if (change_depth_ > 0) return;  // the outermost Change publishes
    View made = MakeView();
    if (made == view_) return;
    view_ = std::move(made);
    // A listener may subscribe, or end its own or another's subscription, while it is told: tell
    // each listener subscribed before the change that is still subscribed when its turn comes.
    std::vector<std::size_t> ids;
    for (const auto& entry : listeners_->entries) ids.push_back(entry.first);
    for (const std::size_t id : ids) {
      const auto& entries = listeners_->entries;
      const auto found = std::find_if(entries.begin(), entries.end(),
                                      [id](const auto& entry) { return entry.first == id; });
      if (found == entries.end()) continue;
      const auto listener = found->second;  // it may end its own subscription
      listener();
    }
  }

 private:
  View view_{};
  int change_depth_ = 0;
  std::shared_ptr<ObservableListeners> listeners_ = std::make_shared<ObservableListeners>();
};

}  // namespace zelt
