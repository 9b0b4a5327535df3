// Registration, delivery, gates and removal of run effects.
#include <gtest/gtest.h>

#include <new>

#include "tests/src/run/run_fixture.h"

namespace game {
namespace {

using testing::CountingEffect;
using testing::DerivedCountingEffect;
using testing::LoggingEffect;
using testing::RecordingHost;
using testing::RunModifiersTest;

using Log = std::vector<std::string>;

// Covers how the registry stores effects, delivers events to them and takes them out again.
// RegisterOwner stores either the effect itself or a copy from CreateCopy, while an effect with
// event_id 2 is triggered at once and not stored. NotifyModifierOwners goes through the owners in
// order: a matching event_id leads to Trigger if the gate passes, then matching extra ids lead to
// TriggerWithEvent. Removals queued meanwhile are carried out when the outermost notification
// ends. Order is checked through one log shared by several effects.
TEST_F(RunModifiersTest, StatelessEffectsAreStoredThemselvesCopyingOnesAsFreshCopies) {
  Log log;
  LoggingEffect shared(&log, "a");
  shared.event_id = 1;
  RunModifiers::RegisterOwner(&shared);
  RunModifiers::RegisterOwner(&shared);
  ASSERT_EQ(Reg().owners.size(), 2u);
  EXPECT_EQ(Reg().owners[0], &shared);
  EXPECT_EQ(Reg().owners[1], &shared);
  RunModifiers::SetOwnerActive(&shared, true);  // removes the first occurrence only
  EXPECT_EQ(Reg().owners.size(), 1u);

  CountingEffect authored;
  authored.event_id = 3;
  // Gate 4 passes even though this test sets no host; otherwise the notification below would not
  // count.
  authored.gate = 4;
  authored.extra_event_ids = {5, 5};
  authored.configuration = 7;
  authored.triggers = 99;  // run state of the authored object is never copied
  RunModifiers::RegisterOwner(&authored);
  RunModifiers::RegisterOwner(&authored);
  auto* first = dynamic_cast<CountingEffect*>(Reg().owners[1]);
  auto* second = dynamic_cast<CountingEffect*>(Reg().owners[2]);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, &authored);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->configuration, 7);
  // CreateCopy in CountingEffect hands over configuration alone. The event id, gate and extra ids
  // are put on the copy by the registration, so a new effect class need not copy them.
  EXPECT_EQ(first->event_id, 3);
  EXPECT_EQ(first->gate, 4);
  EXPECT_EQ(std::vector<int>(first->extra_event_ids.begin(), first->extra_event_ids.end()), (std::vector<int>{5, 5}));
  // Both copies hear the event and count 1. The direct Trigger then raises the first to 2, which
  // shows that the copies share no counter.
  RunModifiers::NotifyModifierOwners(3);
  first->Trigger();
  EXPECT_EQ(first->triggers, 2);
  EXPECT_EQ(second->triggers, 1);
  EXPECT_EQ(authored.triggers, 99);
  // No undo appears: taking out a stored effect with event_id 1 does not call Undo, unlike the
  // immediate effects of event 2.
  EXPECT_EQ(log, (Log{"a.registered", "a.registered"}));
}

TEST_F(RunModifiersTest, ImmediateEffectsApplyAtRegistrationAndUndoAtRemoval) {
  Log log;
  LoggingEffect e(&log, "e");
  e.event_id = 2;
  RunModifiers::RegisterOwner(&e);
  EXPECT_TRUE(Reg().owners.empty());
  // With true the undo happens during the call; with false it waits in the queue. That is why the
  // log shows one undo at first and two after the notification.
  RunModifiers::SetOwnerActive(&e, true);
  RunModifiers::SetOwnerActive(&e, false);  // queued: undone at the end of the next notification
  EXPECT_EQ(log, (Log{"e.registered", "e.trigger", "e.undo"}));
  RunModifiers::NotifyModifierOwners(2);  // nobody listens for event 2
  EXPECT_EQ(log, (Log{"e.registered", "e.trigger", "e.undo", "e.undo"}));
  // A null effect is accepted and ignored.
  RunModifiers::SetOwnerActive(nullptr, true);

  LoggingEffect later(&log, "later");
  later.event_id = 1;
  std::vector<RunEffect*> list = {&later, &e, &e};
  log.clear();
  // Immediate effects are triggered and dropped from the list, once per listing, so e triggers
  // twice. The result equals the number of effects left. OnRegistered is not called on this path.
  EXPECT_EQ(RunModifiers::TriggerImmediateOwners(list), 1);
  EXPECT_EQ(list, std::vector<RunEffect*>{&later});
  EXPECT_EQ(log, (Log{"e.trigger", "e.trigger"}));
}

TEST_F(RunModifiersTest, NotificationReachesEffectsAddedDuringItAndRemovesQueuedOnesAfterIt) {
  Log log;
  LoggingEffect added(&log, "added");
  added.event_id = 1;
  struct Spawner : LoggingEffect {
    using LoggingEffect::LoggingEffect;
    RunEffect* to_add = nullptr;
    void Trigger() override {
      LoggingEffect::Trigger();
      // The exchange clears to_add before the registration runs, so a further trigger could not
      // add the same effect twice.
      if (to_add != nullptr) RunModifiers::RegisterOwner(std::exchange(to_add, nullptr));
      // The spawner queues its own removal, since taking it out now would shift the owners under
      // the pass that is calling it.
      RunModifiers::SetOwnerActive(this, false);
    }
  };
  Spawner spawner(&log, "spawner");
  spawner.event_id = 1;
  spawner.to_add = &added;
  LoggingEffect tail(&log, "tail");
  tail.event_id = 1;
  tail.extra_event_ids = {1};
  RunModifiers::RegisterOwner(&spawner);
  RunModifiers::RegisterOwner(&tail);
  log.clear();
  RunModifiers::NotifyModifierOwners(1);
  // The new effect goes to the end of the owners, behind tail, and the running pass still reaches
  // it. Tail gets its Trigger first and its extra event second, although both come from event 1.
  EXPECT_EQ(log, (Log{"spawner.trigger", "added.registered", "tail.trigger", "tail.event1", "added.trigger"}));
  EXPECT_EQ(Reg().owners, (std::vector<RunEffect*>{&tail, &added}));
  EXPECT_TRUE(Reg().pending_removals.empty());
}

TEST_F(RunModifiersTest, NestedNotificationLeavesRemovalsToTheOuterPass) {
  Log log;
  struct Relay : LoggingEffect {
    using LoggingEffect::LoggingEffect;
    void Trigger() override {
      LoggingEffect::Trigger();
      // Queued before the nested call, so the inner pass starts with a removal already waiting.
      RunModifiers::SetOwnerActive(this, false);
      RunModifiers::NotifyModifierOwners(9);  // a reaction firing a further event
    }
  };
  Relay relay(&log, "relay");
  relay.event_id = 1;
  LoggingEffect inner(&log, "inner");
  inner.event_id = 9;
  inner.extra_event_ids = {1};
  LoggingEffect after(&log, "after");
  after.event_id = 1;
  RunModifiers::RegisterOwner(&relay);
  RunModifiers::RegisterOwner(&inner);
  RunModifiers::RegisterOwner(&after);
  log.clear();
  // The owners are relay, inner, after. If the inner pass dropped relay, inner would move to index
  // 0 and the outer pass, going on at index 1, would miss its event 1.
  RunModifiers::NotifyModifierOwners(1);
  // Removing the relay inside the inner pass would shift "inner" under the outer pass's index.
  EXPECT_EQ(log, (Log{"relay.trigger", "inner.trigger", "inner.event1", "after.trigger"}));
  EXPECT_EQ(Reg().owners, (std::vector<RunEffect*>{&inner, &after}));
}

TEST_F(RunModifiersTest, GateHoldsBackTriggerButNotExtraEvents) {
  RecordingHost host;
  RunModifiers::host = &host;
  Log log;
  LoggingEffect e(&log, "e");
  e.event_id = 9;
  e.gate = 2;
  // The repeated 9 is deliberate: each matching entry causes a delivery of its own, so one event 9
  // arrives twice.
  e.extra_event_ids = {9, 4, 9};
  RunModifiers::RegisterOwner(&e);
  log.clear();
  RunModifiers::NotifyModifierOwners(9);
  EXPECT_EQ(log, (Log{"e.event9", "e.event9"}));
  host.gates[2] = true;
  log.clear();
  RunModifiers::NotifyModifierOwners(9);
  EXPECT_EQ(log, (Log{"e.trigger", "e.event9", "e.event9"}));
  log.clear();
  // The gate is open now, but event 7 is neither the effect's event nor one of its extra ids.
  RunModifiers::NotifyModifierOwners(7);
  EXPECT_TRUE(log.empty());
}

struct GateCase {
  int gate;
  bool host_answer;
  bool with_host;
  bool expected;
};

class GateTest : public RunModifiersTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, CheckGate) {
  const GateCase& c = GetParam();
  RecordingHost host;
  for (bool& g : host.gates) g = c.host_answer;
  if (c.with_host) RunModifiers::host = &host;
  EXPECT_EQ(RunModifiers::CheckGate(c.gate), c.expected);
}

// Codes 1 to 3 ask the host, and code 3 without a host is refused. Codes 0, 4 and -1 pass whatever
// the host would say; -1 passes even without one.
INSTANTIATE_TEST_SUITE_P(Codes, GateTest,
                         ::testing::Values(GateCase{0, false, true, true}, GateCase{1, true, true, true},
                                           GateCase{1, false, true, false}, GateCase{2, true, true, true},
                                           GateCase{3, false, true, false}, GateCase{3, true, false, false},
                                           GateCase{4, false, true, true}, GateCase{-1, false, false, true}));

TEST_F(RunModifiersTest, ListsAndLookUpsOfOwners) {
  RunModifiers::EffectList effects;
  effects.push_back(engine::Polymorphic<RunEffect>::Make<DerivedCountingEffect>());
  effects.push_back(engine::Polymorphic<RunEffect>::Make<CountingEffect>());
  effects[0]->event_id = 5;
  // Both records have the same identity, so they merge into one with a flat value of 1 + 2 = 3.
  const std::vector<ModifierRecord> records = {ModifierRecord(8, 1, 0), ModifierRecord(8, 2, 0)};
  RunModifiers::AddRecordsAndOwners(&records, &effects);
  // Either list may be null; this call changes nothing.
  RunModifiers::AddRecordsAndOwners(nullptr, nullptr);
  EXPECT_EQ(Stored(), std::vector<ModifierRecord>{ModifierRecord(8, 3, 0)});
  ASSERT_EQ(Reg().owners.size(), 2u);
  // Exact class: the derived copy is not a CountingEffect match.
  EXPECT_EQ(RunModifiers::FindOwnerOfType<CountingEffect>(), Reg().owners[1]);
  EXPECT_EQ(RunModifiers::FindOwnerOfType<DerivedCountingEffect>(), Reg().owners[0]);
  EXPECT_EQ(RunModifiers::FindOwnerOfType<LoggingEffect>(), nullptr);

  // Removal reaches the copies the registry stores, not only the authored objects.
  RunModifiers::RemoveRecordsAndOwners(&records, &effects);
  EXPECT_EQ(RunModifiers::record_count, 0);
  // The notification is sent to work off the queued removals; the records were already gone before
  // it.
  RunModifiers::NotifyModifierOwners(0);
  EXPECT_TRUE(Reg().owners.empty());
}

TEST_F(RunModifiersTest, RemovingAnEffectWithdrawsOneCopyMadeFromItAndNoOtherEffectsCopy) {
  Log log;
  LoggingEffect stateless(&log, "s");
  CountingEffect first;   // two authored effects of one class, as two items hold them
  CountingEffect second;
  // The casts give the braced list a single element type, which a range-for needs to deduce it.
  for (RunEffect* e : {static_cast<RunEffect*>(&stateless), static_cast<RunEffect*>(&first),
                       static_cast<RunEffect*>(&second)}) {
    e->event_id = 1;
    RunModifiers::RegisterOwner(e);
    RunModifiers::RegisterOwner(e);
  }
  ASSERT_EQ(Reg().owners.size(), 6u);
  // Counts the effect itself or copies whose origin is its identity. Comparing class or
  // configuration would mix up first and second, which are alike in both.
  auto copies_of = [this](const RunEffect& authored) {
    return std::count_if(Reg().owners.begin(), Reg().owners.end(),
                         [&](const RunEffect* e) { return e == &authored || e->origin == authored.identity.value(); });
  };
  // Two removals before the queue is processed take two copies, not the same one twice.
  EXPECT_NE(RunModifiers::RemoveOwnedCopy(second, 0), nullptr);
  EXPECT_NE(RunModifiers::RemoveOwnedCopy(second, 0), nullptr);
  EXPECT_EQ(RunModifiers::RemoveOwnedCopy(second, 0), nullptr) << "nothing more of it is stored";
  EXPECT_EQ(RunModifiers::RemoveOwnedCopy(stateless, 0), &stateless);
  // Three removals are waiting here: two copies of second and one listing of stateless. Six owners
  // become three.
  RunModifiers::NotifyModifierOwners(0);
  EXPECT_EQ(copies_of(second), 0);
  EXPECT_EQ(copies_of(first), 2) << "the other effect of the class keeps its copies";
  EXPECT_EQ(copies_of(stateless), 1) << "a stateless effect is stored itself, once per registration";
}

// An authored effect can go before its copies do (a weapon's own effect, when the weapon goes and
// the run goes on); an effect made later in the same memory is another effect.
TEST_F(RunModifiersTest, AnEffectMadeWhereAFreedOneLivedWithdrawsNoneOfItsCopies) {
  // A buffer of the right size and alignment lets the test build two effects at the same address,
  // one after the other.
  alignas(CountingEffect) unsigned char place[sizeof(CountingEffect)];
  auto* gone = new (place) CountingEffect();
  gone->event_id = 1;
  RunModifiers::RegisterOwner(gone);
  ASSERT_EQ(Reg().owners.size(), 1u);
  const RunEffect* copy = Reg().owners[0];
  ASSERT_NE(copy, gone);
  // Placement new leaves destruction to the caller. The registry's copy is a separate object and
  // outlives the effect it was made from.
  gone->~CountingEffect();
  auto* later = new (place) CountingEffect();
  later->event_id = 1;
  // The later effect has the same address and class as the first but a new identity, so it finds
  // no copy. Matching by address would take out the wrong one.
  EXPECT_EQ(RunModifiers::RemoveOwnedCopy(*later, 0), nullptr) << "it registered nothing";
  RunModifiers::NotifyModifierOwners(0);
  ASSERT_EQ(Reg().owners.size(), 1u);
  EXPECT_EQ(Reg().owners[0], copy) << "the first effect's copy stays in the run";
  later->~CountingEffect();
}

}  // namespace
}  // namespace game
