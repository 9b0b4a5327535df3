/*
 * Checks the order in which Event calls its listeners and what happens when a listener changes the
 * list during a call. Invoke works from the list as it stood at the start, so additions and
 * removals count from the next Invoke.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/event.h"

namespace {

using engine::Event;
using engine::ListenerId;

TEST(EventTest, ListenersRunInAddOrderAndDuplicatesTwice) {
  Event<int> e;
  std::vector<int> log;
  auto a = [&](int v) { log.push_back(100 + v); };
  e.AddListener(a);
  e.AddListener([&](int v) { log.push_back(200 + v); });
  e.AddListener(a);
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<int>{101, 201, 101}));
}

TEST(EventTest, InvokeRunsOnASnapshot) {
  Event<> e;
  std::vector<std::string> log;
  // Captured by reference and filled in once the second listener is added, which has to happen
  // before Invoke.
  ListenerId second = 0;
  e.AddListener([&] {
    log.push_back("first");
    e.AddListener([&] { log.push_back("added"); });  // runs from the next call
    e.RemoveListener(second);                         // still runs this time
  });
  second = e.AddListener([&] { log.push_back("second"); });
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, RemoveListenerAndRemoveAll) {
  Event<> e;
  int a = 0, b = 0;
  ListenerId ia = e.AddListener([&] { ++a; });
  e.AddListener([&] { ++b; });
  e.RemoveListener(ia);
  e.RemoveListener(ia);  // unknown now: no effect
  e.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  e.RemoveAllListeners();
  e.Invoke();
  EXPECT_EQ(b, 1);
  EXPECT_EQ(e.listener_count(), 0);
}

TEST(EventTest, RemoveAllDuringInvokeFinishesTheCall) {
  Event<> e;
  int later = 0;
  // Clears the list while it is being called. The second listener still runs in that first call,
  // and the second Invoke finds nobody, so later ends at 1.
  e.AddListener([&] { e.RemoveAllListeners(); });
  e.AddListener([&] { ++later; });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(later, 1);
}

}  // namespace
