// Each recharging weapon kind in play: the player of a default arena holds that weapon alone, with
// auto-fire on, and turns to the nearest enemy as the scripted player does while the arena's
// enemies walk in. Within 30 s the weapon charges, discharges at least twice, and the damage the
// enemies take from it shows on its meter. One row per weapon id of the kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/scene/debug_switches.h"
#include "src/scene/player_input_state.h"
#include "src/weapon_kinds/recharging_weapon.h"
#include "src/weapon_kinds/stomp_zone_weapon.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

struct KindRow {
  int weapon_id;
  const char* kind;
  bool shields = false;  // it guards the player instead of hurting the enemies
  // The player also taps its hand's button: the chain sweep's own auto-fire looks along the view
  // from the hand with the aim-assist radius, which a new profile leaves at its least; the sticky
  // throw's stuck object comes back when the button is let go.
  bool taps = false;
};

class RechargingScenarioTest : public testing::ArenaTest, public ::testing::WithParamInterface<KindRow> {
 protected:
  static constexpr int kSeconds = 30;

  // The view turns to the nearest live enemy's aim point, as the scripted player's aim does.
  void AimAtNearest() {
    const Vector3 eye = player->camera_transform->position();
    const Enemy* nearest = nullptr;
    float best = 1e9f;
    for (const Ref<Enemy>& e : enemies->live_enemies) {
      if (!e || e->health <= 0 || !e->game_object()->active_in_hierarchy()) continue;
      const float d = (e->transform()->position() - eye).magnitude();
      if (d < best) best = d, nearest = e.get();
    }
    if (nearest == nullptr) return;
    const Vector3 d = WeaponBase::AimPointOf(*nearest) - eye;
    constexpr float kDegrees = 57.29578f;
    player->look_angles.y = std::atan2(d.x, d.z) * kDegrees;
    player->look_angles.x = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees;
  }
};

TEST_P(RechargingScenarioTest, HeldAloneWithAutoFireItDischargesAndHurtsTheEnemiesThatWalkIn) {
  const KindRow& row = GetParam();
  GameState::NewSaveData(0, 0);
  ASSERT_TRUE(LoadArena("stage_01", 5));
  SetSceneEnemiesAside();
  // The intro's end shows the view, and with it the view models the hands raise.
  if (player->camera) player->camera->game_object()->SetActive(true);
  GameState::options.auto_fire = true;
  // The player stands his ground: nothing the enemies do ends the run before the weapon has shown
  // what it does.
  DebugSwitches switches;
  switches.playerInvulnerable = true;
  GameState::debug_switches = &switches;
  for (int g = 0; g < PlayerController::kGroupCount; ++g)
    while (player->group_count[static_cast<std::size_t>(g)] > 0 && player->RemoveWeapon(g, 0, true, true, false)) {
    }
  const Ref<WeaponBase> held = player->SpawnWeapon(row.weapon_id, 0, false);
  ASSERT_TRUE(held) << "weapon " << row.weapon_id;
  // A recharging kind spends its charge (ready falls); the stomp spends its armed attack.
  const Ref<RechargingWeapon> recharging = held.As<RechargingWeapon>();
  const Ref<StompZoneWeapon> stomp = held.As<StompZoneWeapon>();
  ASSERT_TRUE(recharging || stomp) << "weapon " << row.weapon_id << " plays " << row.kind;
  const auto charged = [&] { return recharging ? recharging->ready : stomp->attack_armed; };
  const Ref<WeaponBase> weapon = held;

  int discharges = 0;
  bool was_ready = false;
  int frame = 0;
  StepUntil(60 * kSeconds, [&] {
    // The shield wants an enemy at arm's length for its auto-fire; the player also taps its hand's
    // button, as the scripted player taps the side hands' buttons.
    if ((row.shields || row.taps) && ++frame % 10 == 0) {
      PlayerInputState& in = *player->input;
      (weapon->group == 2 ? in.group2_pressed : in.group3_pressed) = true;
    }
    if (player->paused) player->Resume();
    player->health = 100;
    AimAtNearest();
    if (was_ready && !charged()) ++discharges;
    was_ready = charged();
    return discharges >= 2 && (row.shields ? player->shield_total > 0.0f : weapon->damage_total > 0.0f);
  });
  GameState::debug_switches = nullptr;
  GameState::options.auto_fire = false;
  EXPECT_GE(discharges, 2) << row.kind << " charged and discharged by itself";
  if (row.shields) {
    EXPECT_GT(player->shield_total, 0.0f) << row.kind << " raised the player's shield";
  } else {
    EXPECT_GT(weapon->damage_total, 0.0f) << row.kind << " hurt the enemies";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RechargingScenarioTest, ::testing::Values(KindRow{27, "SwingWeapon"}, KindRow{28, "ZoneGrenadeWeapon"},
                                           KindRow{32, "ChargedShotWeapon"}, KindRow{42, "StackingStrikeWeapon"},
                                           KindRow{40, "ChainBeamWeapon"}, KindRow{43, "EvolvingStrikeWeapon"},
                                           KindRow{38, "DiscThrowWeapon"}, KindRow{2, "StickyBombWeapon"},
                                           KindRow{52, "StompZoneWeapon"}, KindRow{25, "SlamWeapon"},
                                           KindRow{53, "StrikeBoostWeapon"}, KindRow{31, "RelayStrikeWeapon"},
                                           KindRow{34, "CritStrikeWeapon"}, KindRow{30, "VolleyWeapon"},
                                           KindRow{37, "ShieldPulseWeapon", true}, KindRow{58, "SwingShotWeapon"},
                                           KindRow{57, "BeamSweepWeapon"}, KindRow{35, "AuraWeapon"},
                                           KindRow{kWeaponEffectStrike, "EffectStrikeWeapon"},
                                           KindRow{kWeaponWideBeam, "WideBeamWeapon"},
                                           KindRow{kWeaponChainSweep, "ChainSweepWeapon", false, true},
                                           KindRow{kWeaponStickyThrow, "StickyThrowWeapon", false, true},
                                           KindRow{kWeaponPickupOrb, "PickupOrbWeapon"},
                                           KindRow{kWeaponSlamAnimation, "SlamAnimationWeapon"}),
                         [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace game
