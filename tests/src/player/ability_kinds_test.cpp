// The special ability's kinds and charge records: recharge times by held item, using a charge,
// moving to the next record, the cooldown after a use and the item effects of a use.
#include <gtest/gtest.h>

#include "src/hud/game_hud.h"
#include "src/profile/unlock_registry.h"
#include "src/scene/player_records.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/player/player_fixture.h"

namespace game::testing {
namespace {

// A weapon that counts the events and reloads it is given.
class SignalledWeapon : public WeaponBase {
 public:
  std::vector<int> events;
  int reloads = 0;
  void OnWeaponEvent(int code) override { events.push_back(code); }
  void FinishReload(float, bool) override { ++reloads; }
};

class AbilityKindsTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    player = MakeBarePlayer();
    hud = MakeWith<GameHud>("hud");
    hud->abilityPanel = MakeObject("ability panel");
    hud->abilityPanel->SetActive(false);
    player->hud = hud;
    GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
    Records().resize(4);
    GameState::current_skill_entry = 0;
  }
  static std::vector<SpecialAbilityData>& Records() { return GameState::run_modifier_list->entries; }
  void Fill(int charges, int max_charges) {
    for (SpecialAbilityData& r : Records()) {
      r.charges = charges;
      r.max_charges = max_charges;
    }
  }

  engine::Ref<PlayerController> player;
  engine::Ref<GameHud> hud;
};

TEST_F(AbilityKindsTest, TheHeldItemSetsTheRechargeTimesAndTheRecordsInUse) {
  struct Case {
    std::vector<int> items;
    float record0;
    int records_in_use;
    bool panel;
  };
  const Case cases[] = {
      {{115}, 12.0f, 0, true}, {{118}, 8.0f, 0, true},  {{123}, 14.0f, 0, true}, {{147}, 90.0f, 0, true},
      {{163}, 35.0f, 0, true}, {{173}, 15.0f, 0, true}, {{}, 0.0f, 0, false},    {{115, 118}, 12.0f, 0, true},
      {{151}, 20.0f, 1, true}, {{151, 152, 153, 154}, 20.0f, 4, true},
  };
  // (The record that makes 163 held also gives key 163 one point: 40 - 5.)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items.empty() ? 0 : c.items.back());
    RunModifiers::DestroyCurrent();
    RunModifiers::CreateForRun();
    for (int item : c.items) ActivateModifier(item);
    Records().assign(4, SpecialAbilityData{});
    player->skill_slot_count = 0;
    hud->abilityPanel->SetActive(!c.panel);
    player->ApplyAbilityKindValues();
    EXPECT_FLOAT_EQ(Records()[0].base_cooldown, c.record0);
    EXPECT_EQ(player->skill_slot_count, c.records_in_use);
    EXPECT_EQ(hud->abilityPanel->active_self(), c.panel);
  }
  // The four deployables' records, each through key 157; a second call counts the same records.
  EXPECT_FLOAT_EQ(Records()[1].base_cooldown, 15.0f);
  EXPECT_FLOAT_EQ(Records()[2].base_cooldown, 30.0f);
  EXPECT_FLOAT_EQ(Records()[3].base_cooldown, 90.0f);
  RunModifiers::AddModifier(ModifierRecord(157, 0.0f, 50.0f));
  player->ApplyAbilityKindValues();
  EXPECT_EQ(player->skill_slot_count, 4);
  EXPECT_FLOAT_EQ(Records()[0].base_cooldown, 30.0f);
  // Key 163 shortens the swap's recharge by 5 per whole point.
  RunModifiers::DestroyCurrent();
  RunModifiers::CreateForRun();
  ActivateModifier(163);
  RunModifiers::AddModifier(ModifierRecord(163, 1.5f, 0.0f));
  player->ApplyAbilityKindValues();
  EXPECT_FLOAT_EQ(Records()[0].base_cooldown, 30.0f);  // 1 + 1.5 = 2.5 points, 2 whole
}

// Without skill trees each chain walk leaves one record; the kind's recharge time and the charges of
// key 118 (at least one) fill it, and the walk starts again at the first record. (Holding item 118
// gives key 118 one point.)
TEST_F(AbilityKindsTest, SelectingTheKindByItemRebuildsTheRecordsWithFullCharges) {
  struct Case {
    int item;
    float key118;
    float record0;
    int charges;
  };
  for (const Case& c : {Case{118, 3.0f, 8.0f, 4}, Case{118, -5.0f, 8.0f, 1}, Case{123, 0.0f, 14.0f, 1}, Case{0, 0.0f, 0.0f, 1}}) {
    SCOPED_TRACE(c.item);
    RunModifiers::DestroyCurrent();
    RunModifiers::CreateForRun();
    if (c.item != 0) ActivateModifier(c.item);
    if (c.key118 != 0.0f) RunModifiers::AddModifier(ModifierRecord(118, c.key118, 0.0f));
    GameState::current_skill_entry = 2;
    player->SelectAbilityByItem();
    EXPECT_EQ(GameState::current_skill_entry, 0);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_FLOAT_EQ(Records()[0].base_cooldown, c.record0);
    EXPECT_EQ(Records()[0].max_charges, c.charges);
    EXPECT_EQ(Records()[0].charges, c.charges);
  }
}

TEST_F(AbilityKindsTest, UsingAChargeStartsAFullRecordsTimerUnlessKept) {
  Records()[0].base_cooldown = 10.0f;
  Fill(3, 3);
  player->input->skill_pressed = true;
  player->ConsumeAbilityCharge(false);
  EXPECT_FALSE(player->input->skill_pressed);
  EXPECT_EQ(Records()[0].charges, 2);
  EXPECT_FLOAT_EQ(Records()[0].recharge_timer, 10.0f);
  Records()[0].recharge_timer = 4.0f;
  player->ConsumeAbilityCharge(false);  // not full: the running timer goes on
  EXPECT_FLOAT_EQ(Records()[0].recharge_timer, 4.0f);
  EXPECT_EQ(Records()[0].charges, 1);

  Fill(1, 1);
  Records()[0].recharge_timer = 0.0f;
  player->ConsumeAbilityCharge(true);
  EXPECT_EQ(Records()[0].charges, 0);
  EXPECT_FLOAT_EQ(Records()[0].recharge_timer, 0.0f);
  // A record's recharge never goes below half a second.
  Fill(2, 2);
  Records()[0].base_cooldown = 0.1f;
  player->ConsumeAbilityCharge(false);
  EXPECT_FLOAT_EQ(Records()[0].recharge_timer, 0.5f);
}

TEST_F(AbilityKindsTest, CharacterFourUnlocksWhenNoneOfFourRecordsIsFull) {
  GameState::stats.game_variant = 1;
  GameState::selected_character = 4;
  player->skill_slot_count = 4;
  Fill(1, 1);
  for (int use = 0; use < 4; ++use) {
    EXPECT_FALSE(UnlockRegistry::IsUnlocked(UnlockId{5})) << use;
    player->ConsumeAbilityCharge(false);
    player->AdvanceAbilityRecord();
  }
  EXPECT_TRUE(UnlockRegistry::IsUnlocked(UnlockId{5}));
}

TEST_F(AbilityKindsTest, TheNextRecordWrapsAtTheRecordsInUseAndDisarmsWithoutCharges) {
  Records().resize(6);
  Fill(1, 1);
  player->skill_slot_count = 3;
  player->skill_armed = true;
  const int expected[] = {1, 2, 0, 1};
  for (int next : expected) {
    player->AdvanceAbilityRecord();
    EXPECT_EQ(GameState::current_skill_entry, next);
  }
  EXPECT_TRUE(player->skill_armed);
  Records()[2].charges = 0;
  player->AdvanceAbilityRecord();
  EXPECT_EQ(GameState::current_skill_entry, 2);
  EXPECT_FALSE(player->skill_armed);
  // Without a count in use the array's length wraps.
  player->skill_slot_count = 0;
  GameState::current_skill_entry = 5;
  player->AdvanceAbilityRecord();
  EXPECT_EQ(GameState::current_skill_entry, 0);

  player->SetAbilityCooldown(2.0f);
  EXPECT_FLOAT_EQ(player->ability_cooldown, 2.1f);
}

TEST_F(AbilityKindsTest, AUseFiresTheHeldItemsEffects) {
  player->group_count = {1, 0, 1, 1, 0};
  auto hand = MakeWith<SignalledWeapon>("hand");
  auto second = MakeWith<SignalledWeapon>("second pair");
  auto third = MakeWith<SignalledWeapon>("third pair");
  player->weapons[0] = {hand};
  player->weapons[2] = {second};
  player->weapons[3] = {third};
  player->PlayAbilityItemEffects();
  EXPECT_EQ(hand->reloads, 0);
  EXPECT_TRUE(second->events.empty());

  ActivateModifier(140);
  ActivateModifier(143);
  player->PlayAbilityItemEffects();
  EXPECT_EQ(hand->reloads, 1);
  EXPECT_EQ(second->reloads, 0);
  EXPECT_EQ(second->events, std::vector<int>{3});
  EXPECT_EQ(third->events, std::vector<int>{3});
  EXPECT_TRUE(hand->events.empty());
}

}  // namespace
}  // namespace game::testing
