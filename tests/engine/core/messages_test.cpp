#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/testing/runtime_test.h"

namespace messages_test {

using namespace engine;
using ::testing::ElementsAre;

inline std::vector<std::string> g_calls;

struct Receiver : Behaviour {
  void Ping() { g_calls.push_back(name() + ".Ping"); }
  void Damage(int amount) { g_calls.push_back(name() + ".Damage " + std::to_string(amount)); }
  void Fail() { throw std::runtime_error("receiver failed"); }
  static inline const MessageTable<Receiver> messages{
      {"Ping", &Receiver::Ping}, {"Damage", &Receiver::Damage}, {"Fail", &Receiver::Fail}};
};
ENGINE_COMPONENT(Receiver);

struct OtherReceiver : Behaviour {
  void Ping() { g_calls.push_back(name() + ".OtherPing"); }
  static inline const MessageTable<OtherReceiver> messages{{"Ping", &OtherReceiver::Ping}};
};
ENGINE_COMPONENT(OtherReceiver);

// A receiver whose base part does not start the object, so that base messages need the pointer
// moved to their class.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 0;
};
struct LoudReceiver : Tagged, Receiver {
  void Shout() { g_calls.push_back(name() + ".Shout"); }
  void Bellow(int amount) { g_calls.push_back(name() + ".Bellow " + std::to_string(amount)); }
};

// Sends another message to another object while one is being delivered.
struct RelayReceiver : Behaviour {
  Ref<GameObject> target;
  void Ping() {
    g_calls.push_back(name() + ".RelayPing");
    if (target) target->SendMessage("Damage", 2, SendMessageOptions::DontRequireReceiver);
  }
  static inline const MessageTable<RelayReceiver> messages{{"Ping", &RelayReceiver::Ping}};
};
ENGINE_COMPONENT(RelayReceiver);

// Empties the event it is called from and runs another one, while the first is being run.
struct EventRewirer : Behaviour {
  Event<>* running = nullptr;
  Event<>* nested = nullptr;
  void Rewire() {
    g_calls.push_back(name() + ".Rewire");
    running->persistent_calls.clear();
    nested->Invoke();
  }
  static inline const MessageTable<EventRewirer> messages{{"Rewire", &EventRewirer::Rewire}};
};
ENGINE_COMPONENT(EventRewirer);

class MessagesTest : public engine::testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    g_calls.clear();
  }
};

TEST_F(MessagesTest, SendMessageReachesEveryDeclaringComponentInOrder) {
  auto go = MakeObject("go");
  go->AddComponent<Receiver>();
  go->AddComponent<OtherReceiver>();
  go->AddComponent<Receiver>()->set_enabled(false);  // disabled behaviours still receive
  EXPECT_TRUE(go->SendMessage("Ping"));
  EXPECT_TRUE(go->SendMessage("Damage", 7));
  EXPECT_THAT(g_calls, ElementsAre("go.Ping", "go.OtherPing", "go.Ping", "go.Damage 7", "go.Damage 7"));
  EXPECT_TRUE(LoggedOfType(LogType::Error).empty());
}

// A message sent from inside a delivery goes round its own object first; the outer one then goes
// on to the components after the sender.
TEST_F(MessagesTest, AMessageSentByAReceiverLeavesTheOuterDeliveryWhole) {
  auto go = MakeObject("go");
  // The target has more components than the sender, so that its delivery could not leave the
  // sender's list as it was.
  auto target = MakeObject("target");
  target->AddComponent<Receiver>();
  target->AddComponent<OtherReceiver>();
  target->AddComponent<Receiver>();
  target->AddComponent<OtherReceiver>();
  go->AddComponent<RelayReceiver>()->target = target;
  go->AddComponent<Receiver>();
  go->AddComponent<OtherReceiver>();
  EXPECT_TRUE(go->SendMessage("Ping"));
  EXPECT_THAT(g_calls, ElementsAre("go.RelayPing", "target.Damage 2", "target.Damage 2", "go.Ping", "go.OtherPing"));
}

// A call may rewire its own event and run another one; the run makes the calls it started with.
TEST_F(MessagesTest, AnEventRunsTheCallsWiredWhenItStartedThoughACallEmptiesItAndRunsAnother) {
  Ref<GameObject> a = MakeObject("a");
  a->AddComponent<Receiver>();
  Ref<GameObject> r = MakeObject("r");
  Ref<EventRewirer> rewirer = r->AddComponent<EventRewirer>();
  Event<> outer;
  Event<> inner;
  inner.persistent_calls = {{Ref<Object>(a), "Damage", 1}};
  outer.persistent_calls = {{Ref<Object>(r), "Rewire", {}}, {Ref<Object>(a), "Damage", 2}};
  rewirer->running = &outer;
  rewirer->nested = &inner;
  outer.Invoke();
  EXPECT_THAT(g_calls, ElementsAre("r.Rewire", "a.Damage 1", "a.Damage 2"));
  g_calls.clear();
  outer.Invoke();
  EXPECT_TRUE(g_calls.empty());
}

// Tables live in different files, whose static objects start in no fixed order: a subclass table
// made while its base table is not constructed yet still finds the base's messages.
TEST_F(MessagesTest, SubclassTableMadeBeforeItsBaseCallsBaseMessagesAndOverridesThem) {
  union Slot {
    Slot() {}
    ~Slot() {}
    MessageTable<Receiver> table;
  } base;
  MessageTable<LoudReceiver> derived{base.table, {{"Shout", &LoudReceiver::Shout}, {"Damage", &LoudReceiver::Bellow}}};
  new (&base.table) MessageTable<Receiver>{{"Ping", &Receiver::Ping}, {"Damage", &Receiver::Damage}};
  Ref<LoudReceiver> loud = MakeWith<LoudReceiver>("loud");
  std::string error;
  EXPECT_TRUE(derived.Invoke(*loud, "Ping", {}, error));
  EXPECT_TRUE(derived.Invoke(*loud, "Damage", 3, error));
  EXPECT_TRUE(derived.Invoke(*loud, "Shout", 1.5f, error));  // a message taking nothing ignores the argument
  EXPECT_FALSE(derived.Invoke(*loud, "Damage", std::string("x"), error));
  EXPECT_EQ(error, "the message takes an int");
  EXPECT_FALSE(derived.Declares("Fail"));
  EXPECT_THAT(g_calls, ElementsAre("loud.Ping", "loud.Bellow 3", "loud.Shout"));
  base.table.~MessageTable();
}

TEST_F(MessagesTest, MissingReceiverErrsOnlyWhenRequired) {
  auto go = MakeObject("go");
  go->AddComponent<OtherReceiver>();
  EXPECT_FALSE(go->SendMessage("Damage", 1, SendMessageOptions::DontRequireReceiver));
  EXPECT_TRUE(LoggedOfType(LogType::Error).empty());
  EXPECT_FALSE(go->SendMessage("Damage", 1));
  EXPECT_EQ(LoggedOfType(LogType::Error).size(), 1u);
  go->SetActive(false);
  EXPECT_FALSE(go->SendMessage("Ping", {}, SendMessageOptions::DontRequireReceiver)) << "inactive objects get none";
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(MessagesTest, ExceptionInAReceiverIsLoggedAndTheOthersStillRun) {
  auto go = MakeObject("go");
  go->AddComponent<Receiver>();
  go->AddComponent<Receiver>();
  EXPECT_TRUE(go->SendMessage("Fail"));
  auto exceptions = LoggedOfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 2u);
  EXPECT_EQ(exceptions[0].condition, "receiver failed");
  EXPECT_EQ(exceptions[0].stack, "Fail");
}

TEST_F(MessagesTest, InvokeWaitsScaledTimeAndCanBeCancelled) {
  auto r = MakeWith<Receiver>("r");
  r->Invoke("Ping", 0.5f);
  r->Invoke("Ping", 1.0f);
  Step(29);
  EXPECT_TRUE(g_calls.empty());
  Time::set_time_scale(0);
  Step(60);
  EXPECT_TRUE(g_calls.empty()) << "frozen at time scale 0";
  Time::set_time_scale(1);
  Step(1);
  EXPECT_THAT(g_calls, ElementsAre("r.Ping"));
  r->CancelInvoke("Ping");
  Step(60);
  EXPECT_THAT(g_calls, ElementsAre("r.Ping"));
  r->Invoke("NoSuchMessage", 0);
  Step(1);
  EXPECT_EQ(LoggedOfType(LogType::Error).size(), 1u);
}

TEST_F(MessagesTest, InvokeIsDroppedWithItsBehaviour) {
  auto r = MakeWith<Receiver>("r");
  r->Invoke("Ping", 0.1f);
  Object::Destroy(r);
  Step(30);
  EXPECT_TRUE(g_calls.empty());
}

}  // namespace messages_test
