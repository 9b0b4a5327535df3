// The summoning circle: its appearance, life and summons by item level, its fade, the pause, an
// early end, and the two abilities that place it or drop flying summons up to their limit.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_attachments.h"
#include "src/player/summon_driver.h"
#include "src/player/summon_fx.h"
#include "src/run/special_ability_data.h"
#include "src/scene/pooled_spawner.h"
#include "tests/src/player/player_fixture.h"

namespace game::testing {
namespace {

// One recorded spawn request. The circle's requests carry kind 0 and source 0, those of the summon
// ability kind 1 and source 1, which is how the tests tell them apart.
struct SummonCall {
  int kind;
  engine::Vector3 at;
  float damage;
  int source;
};
// Reaches the running fixture's list from the spawn hook, whose lambda captures nothing. It is set
// only between SetUp and TearDown, because the list dies with the fixture.
std::vector<SummonCall>* summon_calls = nullptr;

// Replaces the spawning of units with a recorder, so the tests count and inspect summons without
// creating any. The driver itself comes from stepping a frame with the attachments in place, so a
// test steps before it calls Driver().
class SummonDriverTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    player = MakeBarePlayer();
    hud = MakeWith<GameHud>("hud");
    hud->gaugeBar = MakeWith<HudGaugeBar>("gauges");
    hud->gaugeBar->gaugePrefab = engine::Resources::Load<HudGauge>("prefabs/hud/gauge");
    player->hud = hud;
    // The content's effect spawner holds the circle under its name.
    engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/effects/effect_spawner"));
    attachments = player->game_object()->AddComponent<PlayerAttachments>();
    player->attachments = attachments;
    GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
    // A single entry with one charge: a use empties it, and the 30 s cooldown is the value the
    // recharge timer is compared with later.
    GameState::run_modifier_list->entries.resize(1);
    GameState::run_modifier_list->entries[0].charges = 1;
    GameState::run_modifier_list->entries[0].max_charges = 1;
    GameState::run_modifier_list->entries[0].base_cooldown = 30.0f;
    summon_calls = &calls;
    SummonDriver::spawn_unit = [](int kind, engine::Vector3 at, float, float damage, const InvocationSettings& s, int) {
      summon_calls->push_back({kind, at, damage, s.source});
    };
  }
  void TearDown() override {
    // The hook goes before the pointer it writes through, so no spawn can reach a null list.
    SummonDriver::spawn_unit = nullptr;
    summon_calls = nullptr;
    engine::Time::set_time_scale(1.0f);
    PlayerTest::TearDown();
  }
  // Gives null while the bar has no gauge under that key, so the caller checks before reading its
  // value.
  HudGauge* Gauge(int key) {
    auto it = hud->gaugeBar->mainGauges.find(GaugeKey(key));
    return it == hud->gaugeBar->mainGauges.end() ? nullptr : it->second.get();
  }
  SummonDriver& Driver() { return *attachments->summon_driver; }

  engine::Ref<PlayerController> player;
  engine::Ref<GameHud> hud;
  engine::Ref<PlayerAttachments> attachments;
  std::vector<SummonCall> calls;
};

// Runs both levels through a whole life in quarter-second frames. With a summon on the first
// active frame and one every 6 s, 31 s gives those at 0, 6, 12, 18, 24 and 30, six in all; 61 s
// gives eleven.
TEST_F(SummonDriverTest, TheCircleAppearsSummonsForItsLevelsLifeAndFadesAway) {
  struct Case {
    int level;
    float life;
    int summons;  // one on the first active frame, then one every 6 s
  };
  for (const Case& c : {Case{1, 31.0f, 6}, Case{3, 61.0f, 11}}) {
    SCOPED_TRACE(c.level);
    // A fresh modifier set for each case, so that the level 3 record does not come on top of the
    // level 1 record. It has to be filled before the step that makes the driver.
    RunModifiers::DestroyCurrent();
    RunModifiers::CreateForRun();
    RunModifiers::AddModifier(ModifierRecord(173, static_cast<float>(c.level), 0.0f));
    calls.clear();
    attachments->summon_driver_created = false;  // a new driver reads the new level
    Step(1, 0.25f);
    ASSERT_TRUE(attachments->summon_driver);
    SummonDriver& d = Driver();
    ASSERT_TRUE(d.circle && d.fx);
    EXPECT_FALSE(d.circle->game_object()->active_self());
    d.SetTarget({4, 0, 5});
    EXPECT_TRUE(d.circle->game_object()->active_self());
    EXPECT_EQ(d.circle->position(), (engine::Vector3{4, 0, 5}));

    // Paused, nothing moves.
    const float dissolve = d.fx->dissolve_level;
    // Three quarter-second frames would take 0.75 s off the appearance if time ran; the timer must
    // still hold the full 2 s.
    engine::Time::set_time_scale(0.0f);
    Step(3, 0.25f);
    EXPECT_FLOAT_EQ(d.appearTimer, 2.0f);
    EXPECT_FLOAT_EQ(d.fx->dissolve_level, dissolve);
    engine::Time::set_time_scale(1.0f);

    Step(8, 0.25f);  // 2 s of appearing; the last frame is the first active one
    EXPECT_TRUE(d.fx->showing);
    EXPECT_FLOAT_EQ(d.activeTime, c.life - 0.25f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, 0);
    EXPECT_EQ(calls[0].at, (engine::Vector3{4, 0, 5}));
    // Damage grows by 5 per level from a base of 10: 15 at level 1, 25 at level 3.
    EXPECT_FLOAT_EQ(calls[0].damage, static_cast<float>(c.level) * 5.0f + 10.0f);
    ASSERT_NE(Gauge(SummonDriver::kTimeGauge), nullptr);
    EXPECT_NE(Gauge(SummonDriver::kTimeGauge)->value, HudGauge::kHiddenValue);

    // The bound of 400 frames is 100 s, well past the longest life of 61 s, so a circle that never
    // ends fails the next assertion instead of hanging the test.
    for (int frame = 0; frame < 400 && d.circle_active(); ++frame) Step(1, 0.25f);
    ASSERT_FALSE(d.circle_active());
    EXPECT_EQ(static_cast<int>(calls.size()), c.summons);
    for (const SummonCall& s : calls) EXPECT_EQ(s.source, 0);
    EXPECT_FALSE(d.fx->showing);
    EXPECT_FLOAT_EQ(Gauge(SummonDriver::kTimeGauge)->value, HudGauge::kHiddenValue);
    // The recharge starts from the entry's base cooldown when the circle ends.
    EXPECT_FLOAT_EQ(GameState::run_modifier_list->entries[0].recharge_timer, 30.0f);
    Step(2, 0.25f);  // the fade that began a second before the end has dissolved it
    EXPECT_FALSE(d.circle->game_object()->active_self());
  }
}

TEST_F(SummonDriverTest, TheCircleFadesInByItsRatesAndSwitchesItselfOffWhenFadedOut) {
  RunModifiers::AddModifier(ModifierRecord(173, 1.0f, 0.0f));
  Step();
  SummonFx& fx = *Driver().fx;
  ASSERT_TRUE(fx.particles && fx.material_a && fx.overlay_material && fx.trim_material);
  fx.game_object()->SetActive(true);
  fx.Reset();
  // Set after Reset, so the overlay fades from a known level whatever Reset leaves there.
  fx.overlay_level = 2.0f;
  // From the hidden ends: the particles start once the dissolve passes 3 (0.75 s), and the body is
  // fully shown after 1.5 s.
  for (int i = 0; i < 6; ++i) fx.FadeIn(0.125f);
  EXPECT_FALSE(fx.particles->is_playing());
  fx.FadeIn(0.125f);
  EXPECT_TRUE(fx.particles->is_playing());
  // Thirteen steps in total make 1.625 s, just past the 1.5 s of the fade, so both levels have
  // gone below 0 and not merely reached it.
  for (int i = 0; i < 6; ++i) fx.FadeIn(0.125f);
  EXPECT_LT(fx.dissolve_level, 0.0f);
  EXPECT_FLOAT_EQ(fx.material_a->GetFloat(SummonFx::kDissolveProperty), fx.dissolve_level);
  EXPECT_FLOAT_EQ(fx.trim_material->GetFloat(SummonFx::kDissolveProperty), fx.dissolve_level);
  EXPECT_LT(fx.overlay_level, 0.0f);
  // Fading out stops the particles at once and hides the object once the dissolve reaches 4.
  for (int i = 0; i < 8; ++i) fx.FadeOut(0.125f);
  EXPECT_FALSE(fx.particles->is_playing());
  EXPECT_TRUE(fx.game_object()->active_self());
  fx.FadeOut(0.125f);
  EXPECT_FALSE(fx.game_object()->active_self());
}

TEST_F(SummonDriverTest, TheSkillPlacesTheCircleOnFloorAndASecondUseEndsItOnlyWithItsItem) {
  MakeFloor();
  RunModifiers::AddModifier(ModifierRecord(173, 1.0f, 0.0f));
  Step();
  player->transform()->set_position({0, 2, 0});
  // Pitched down so that the view meets the floor, where the circle is then expected at height 0.
  player->camera_transform->set_rotation(engine::Quaternion::Euler(60, 0, 0));
  player->UseSummonSkill();
  SummonDriver& d = Driver();
  EXPECT_GT(d.appearTimer, 0.0f);
  EXPECT_NEAR(d.circle->position().y, 0.0f, 1e-3f);
  EXPECT_EQ(GameState::run_modifier_list->entries[0].charges, 0);
  Step(130);  // past the appearance
  ASSERT_TRUE(d.circle_active());
  // The charge is given back so that an empty entry cannot be the reason the second use does
  // nothing.
  GameState::run_modifier_list->entries[0].charges = 1;
  player->UseSummonSkill();  // without the item of key 178 a use while active does nothing
  EXPECT_TRUE(d.circle_active());
  EXPECT_EQ(GameState::run_modifier_list->entries[0].charges, 1);
  ActivateModifier(178);
  player->UseSummonSkill();
  EXPECT_FALSE(d.circle_active());
  // Ending the circle early costs no charge.
  EXPECT_EQ(GameState::run_modifier_list->entries[0].charges, 1);
}

// Four situations: room for a summon, the last free place (4 becomes 5), no floor below, and the
// limit reached. Without floor nothing happens and the charge is kept; at the limit the charge is
// spent on a key-176 bonus instead of a summon.
TEST_F(SummonDriverTest, TheSummonAbilityDropsFlyingSummonsUpToFiveThenGrowsDamageInstead) {
  MakeFloor();
  Step();
  struct Case {
    int out;
    bool floor;
    bool spawns;
    bool spent;
    bool bonus;
  };
  for (const Case& c : {Case{0, true, true, true, false}, Case{4, true, true, true, false},
                        Case{4, false, false, false, false}, Case{5, true, false, true, true}}) {
    SCOPED_TRACE(c.out);
    calls.clear();
    Driver().summon_count = c.out;
    // Refilled for each case, since a successful use leaves it at 0.
    player->ability_charge = 100.0f;
    player->transform()->set_position(c.floor ? engine::Vector3{0, 1, 0} : engine::Vector3{500, 1, 0});
    // Read anew in each case and compared with the value after the use, so only what this use
    // added counts.
    const float before = RunModifiers::GetModifiedStat(100.0f, 176, true);
    player->UseSummonAbility();
    EXPECT_EQ(calls.size(), c.spawns ? 1u : 0u);
    if (c.spawns) {
      EXPECT_EQ(calls[0].kind, 1);
      EXPECT_EQ(calls[0].source, 1);
      EXPECT_EQ(Driver().summon_count, c.out + 1);
    }
    EXPECT_EQ(player->ability_charge == 0.0f, c.spent);
    EXPECT_EQ(RunModifiers::GetModifiedStat(100.0f, 176, true) > before, c.bonus);
  }
}

}  // namespace
}  // namespace game::testing
