// Revives: loading from content, and the question whether a ready revive of given kinds is held.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/content_loader.h"
#include "src/core/run_item_table.h"
#include "src/run/revive_effect.h"
#include "tests/src/run/run_fixture.h"

namespace game {
namespace {

using testing::RecordingHost;
using testing::RunModifiersTest;

// Checks that a revive effect can be read from item content, and when HasGatedOwnerMatching
// reports that one is held. The loading test goes from JSON through the item table to the item's
// effect list and then registers the object found there. The parametrised test builds its revives
// directly. For a match, the stored effect must be a revive on the health-depleted event, with a
// gate that passes and a kind among those asked for.
constexpr int kDepleted = static_cast<int>(RunEvent::PlayerHealthDepleted);

TEST_F(RunModifiersTest, ReviveLoadsFromContentAndIsRegisteredItself) {
  const char* json = R"({"asset": "RunItemDataTable", "fields": {"map": {"pairs": [
    {"key": 5, "value": {"name": "n", "effects": {"effects": [
       {"type": "ReviveEffect", "fields": {"event_id": 4, "gate": 1, "heal_percent": 25, "kind": 3}}]}}}]}}})";
  engine::detail::ContentBuild build = engine::detail::BuildText(json, "content/tables/items.json", "asset");
  ASSERT_TRUE(build.ok()) << build.errors.front();
  const RunItemData item = build.asset.As<RunItemDataTable>()->Get(RunItemId{5});
  ASSERT_EQ(item.effects.Count(), 1);
  auto* revive = dynamic_cast<ReviveEffect*>((*item.effects.effects())[0].get());
  ASSERT_NE(revive, nullptr);
  EXPECT_EQ(revive->event_id, kDepleted);
  EXPECT_EQ(revive->gate, 1);
  EXPECT_EQ(revive->heal_percent, 25.0f);
  // The JSON sets neither heal_flat nor duration, so both keep the defaults of the class, 0 and 2.
  EXPECT_EQ(revive->heal_flat, 0.0f);
  EXPECT_EQ(revive->duration, 2.0f);
  EXPECT_EQ(revive->kind, ReviveKind::Kind3);

  // A revive keeps no run state, so the registry stores the authored object.
  RunModifiers::RegisterOwner(revive);
  EXPECT_EQ(Reg().owners, std::vector<RunEffect*>{revive});
  // Since the registry holds this very object, a kind changed after registration is what the query
  // sees. Kinds are asked for as plain integers, and KillTally answers to 4.
  revive->SetKind(ReviveKind::KillTally);
  const int kill_tally[] = {4};
  RecordingHost host;
  // The content gave the revive gate 1, which this host starts with closed.
  host.gates[1] = true;
  RunModifiers::host = &host;
  EXPECT_TRUE(RunModifiers::HasGatedOwnerMatching(kill_tally));
  // With no registry the query answers false, although the revive object still exists.
  RunModifiers::DestroyCurrent();
  EXPECT_FALSE(RunModifiers::HasGatedOwnerMatching(kill_tally));
}

// A class built on the revive counts as a revive.
class DerivedRevive : public ReviveEffect {};

// One held revive, the kinds asked for, and the expected answer.
struct GatedReviveCase {
  ReviveKind kind;
  int event_id;
  int gate;
  bool gate_open;  // the player's answer for gates 1-3
  bool derived;
  std::vector<int> kinds;
  bool expected;
};

class GatedReviveTest : public RunModifiersTest, public ::testing::WithParamInterface<GatedReviveCase> {};

TEST_P(GatedReviveTest, HasGatedOwnerMatching) {
  const GatedReviveCase& c = GetParam();
  RecordingHost host;
  // The remainder keeps the index inside the host's four gates. Rows with gate 0 close gates[0]
  // and may still expect a match, because gate 0 does not depend on the host.
  host.gates[c.gate % 4] = c.gate_open;
  RunModifiers::host = &host;
  // Another class on the same event is never taken for a revive.
  RunEffect other;
  other.event_id = kDepleted;
  RunModifiers::RegisterOwner(&other);
  ReviveEffect plain;
  DerivedRevive derived;
  ReviveEffect& revive = c.derived ? derived : plain;
  revive.kind = c.kind;
  revive.event_id = c.event_id;
  revive.gate = c.gate;
  RunModifiers::RegisterOwner(&revive);
  EXPECT_EQ(RunModifiers::HasGatedOwnerMatching(c.kinds), c.expected);
}

// Rows two and three show that a kind may stand anywhere in the list but must be in it. Row four
// fails on its event alone. Rows five and six differ just in the player's answer for gate 2. An
// empty list of kinds matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Revives, GatedReviveTest,
    ::testing::Values(GatedReviveCase{ReviveKind::Standard, kDepleted, 0, false, false, {0}, true},
                      GatedReviveCase{ReviveKind::Kind3, kDepleted, 0, false, false, {1, 0}, false},
                      GatedReviveCase{ReviveKind::Kind3, kDepleted, 0, false, false, {4, 3}, true},
                      GatedReviveCase{ReviveKind::Standard, 16, 0, false, false, {0}, false},
                      GatedReviveCase{ReviveKind::WeaponForm, kDepleted, 2, false, false, {1}, false},
                      GatedReviveCase{ReviveKind::WeaponForm, kDepleted, 2, true, false, {1}, true},
                      GatedReviveCase{ReviveKind::Kind2, kDepleted, 0, false, true, {2}, true},
                      GatedReviveCase{ReviveKind::Standard, kDepleted, 0, false, false, {}, false}));

}  // namespace
}  // namespace game
