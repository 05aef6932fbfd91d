/*
 * Tests the observable model base. A subclass builds its view in MakeView and makes its changes
 * inside Change. Listeners added with Subscribe are told once per outermost Change, and only when
 * the rebuilt view differs from the last one published. A subscription ends its listener when
 * destroyed; it may also be moved, ended from inside a listener, or outlive its model. The file
 * also checks FindControl, which looks controls up by name through a view's ForEachControl.
 */
#include "util/observable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "util/control_state.h"

namespace zelt {
namespace {

struct CounterView {
  int shown = 0;
  // The defaulted equality is what lets the base compare the old view with the new one to decide
  // whether anyone is told.
  bool operator==(const CounterView&) const = default;
};

// A model whose view shows `shown` but not `hidden`.
class Counter : public Observable<CounterView> {
 public:
  // Republishing in the constructor sets the first view, so later comparisons start from shown 0.
  Counter() { Republish(); }

  void Set(int value) {
    Change([&] { shown_ = value; });
  }
  void SetHidden(int value) {
    Change([&] { hidden_ = value; });
  }
  // Change passes back its lambda's result; the inner Set calls run inside this outer Change, so
  // listeners hear about the pair once.
  int SetTwiceAndReturn(int first, int second) {
    return Change([&] {
      Set(first);
      Set(second);
      return second;
    });
  }
  // Bypasses Change, so nobody is told until Republish rebuilds the view.
  void SetBehindTheModel(int value) { shown_ = value; }
  using Observable::Republish;

 private:
  CounterView MakeView() const override { return {shown_}; }

  int shown_ = 0;
  int hidden_ = 0;
};

TEST(Observable, TellsItsListenersOnceAndOnlyWhenTheViewChanged) {
  struct Case {
    const char* action;
    void (*run)(Counter&);
    int calls;
    int shown;
  };
  const Case cases[] = {
      {"a change to the same value", [](Counter& c) { c.Set(0); }, 0, 0},
      {"a change the view does not show", [](Counter& c) { c.SetHidden(5); }, 0, 0},
      {"a change the view shows", [](Counter& c) { c.Set(3); }, 1, 3},
      {"nested changes", [](Counter& c) { EXPECT_EQ(c.SetTwiceAndReturn(4, 7), 7); }, 1, 7},
      {"nested changes that end where they began",
       [](Counter& c) { EXPECT_EQ(c.SetTwiceAndReturn(4, 0), 0); }, 0, 0},
      {"republish after a change outside any action",
       [](Counter& c) {
         c.SetBehindTheModel(9);
         c.Republish();
       },
       1, 9},
      {"republish with nothing changed", [](Counter& c) { c.Republish(); }, 0, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.action);
    Counter counter;
    int calls = 0;
    const auto subscription = counter.Subscribe([&] {
      ++calls;
      EXPECT_EQ(counter.view().shown, test.shown);  // listeners see the new view
    });
    test.run(counter);
    EXPECT_EQ(calls, test.calls);
    EXPECT_EQ(counter.view().shown, test.shown);
  }
}

TEST(Observable, EachSubscriptionIsToldUntilItEnds) {
  Counter counter;
  std::vector<std::string> told;
  std::optional<Counter::Subscription> first = counter.Subscribe([&] { told.push_back("first"); });
  const auto second = counter.Subscribe([&] { told.push_back("second"); });
  counter.Set(1);
  EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}));

  told.clear();
  // Resetting the optional destroys the subscription, which ends that listener.
  first.reset();
  counter.Set(2);
  EXPECT_EQ(told, (std::vector<std::string>{"second"}));

  Counter::Subscription moved = counter.Subscribe([&] { told.push_back("moved"); });
  // After the move only target holds the subscription; moved going away must not end it, since the
  // "moved" listener is still told below.
  Counter::Subscription target = std::move(moved);
  told.clear();
  counter.Set(3);
  // Listeners are told in the order they subscribed.
  EXPECT_EQ(told, (std::vector<std::string>{"second", "moved"}));
}

TEST(Observable, AListenerMayEndSubscriptionsWhileItIsTold) {
  Counter counter;
  std::vector<std::string> told;
  std::optional<Counter::Subscription> second;
  std::optional<Counter::Subscription> first = counter.Subscribe([&] {
    told.push_back("first");
    second.reset();  // ends the next listener before its turn
    first.reset();   // and its own
  });
  second = counter.Subscribe([&] { told.push_back("second"); });
  // The second Set finds no listeners left, so told holds only the first call.
  counter.Set(1);
  counter.Set(2);
  EXPECT_EQ(told, (std::vector<std::string>{"first"}));
}

TEST(Observable, ASubscriptionMayOutliveItsModel) {
  std::optional<Counter::Subscription> subscription;
  {
    Counter counter;
    subscription = counter.Subscribe([] {});
  }
  subscription.reset();  // nothing to end: must not touch the gone model
}

struct TwoControls {
  ControlState ok, cancel;
};
// FindControl relies on this function for the view type to pair each name with its control.
void ForEachControl(const TwoControls& view, const ControlVisitor& visit) {
  visit("Btn_OK", view.ok);
  visit("Btn_Cancel", view.cancel);
}

TEST(ControlState, FindControlFindsByTheViewsOwnNameTable) {
  TwoControls view;
  view.cancel.text = "Cancel";
  // A found control comes back as a pointer into the view itself.
  EXPECT_EQ(FindControl(view, "Btn_OK"), &view.ok);
  ASSERT_NE(FindControl(view, "Btn_Cancel"), nullptr);
  EXPECT_EQ(FindControl(view, "Btn_Cancel")->text, "Cancel");
  EXPECT_EQ(FindControl(view, "Btn_Ok"), nullptr);  // a misspelt name finds nothing
}

}  // namespace
}  // namespace zelt
