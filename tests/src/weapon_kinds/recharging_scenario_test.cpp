// Each recharging weapon kind in play: the player of a default arena holds that weapon alone, with
// auto-fire on and no button pressed, and turns to the nearest enemy as the scripted player does
// while the arena's enemies walk in. Within 30 s the weapon discharges at least twice, the damage
// the enemies take from it shows on its meter and its type is credited with kills. One row per
// weapon id of the kinds. The animators its kind drives log no missing parameter meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/object.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/scene/debug_switches.h"
#include "src/weapon_kinds/decoy_summon_weapon.h"
#include "src/weapon_kinds/launch_pad_zone.h"
#include "src/weapon_kinds/recharging_weapon.h"
#include "src/weapon_kinds/stomp_zone_weapon.h"
#include "src/weapon_kinds/thrown_zone_weapon.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

// How the player plays a row beyond aiming: the kinds that fire only at arm's length or along a
// thin line from the hand need him to walk up to the enemies or to play with some aim assistance.
enum class Play { Stand, WalkUp, AimAssist };

struct KindRow {
  int weapon_id;
  const char* kind;
  bool shields = false;  // it guards the player instead of hurting the enemies
  // Its zone's pad launches the player, who steps onto the pad once it is armed.
  bool pad = false;
  Play play = Play::Stand;
  // Its type is credited with kills within the window. The critical strike's bolts leave the
  // hand along the view, below the line of sight, and fly past the enemies that close in, so its
  // row asks for its discharges and its damage only.
  bool kills = true;
};

class RechargingScenarioTest : public testing::ArenaTest, public ::testing::WithParamInterface<KindRow> {
 protected:
  static constexpr int kSeconds = 30;

  // The view turns to the nearest live enemy's aim point, as the scripted player's aim does; the
  // enemy is returned (none while no enemy is in play).
  const Enemy* AimAtNearest() {
    const Vector3 eye = player->camera_transform->position();
    const Enemy* nearest = nullptr;
    float best = 1e9f;
    for (const Ref<Enemy>& e : enemies->live_enemies) {
      if (!e || e->health <= 0 || !e->game_object()->active_in_hierarchy()) continue;
      const float d = (e->transform()->position() - eye).magnitude();
      if (d < best) best = d, nearest = e.get();
    }
    if (nearest == nullptr) return nullptr;
    const Vector3 d = WeaponBase::AimPointOf(*nearest) - eye;
    constexpr float kDegrees = 57.29578f;
    player->look_angles.y = std::atan2(d.x, d.z) * kDegrees;
    player->look_angles.x = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees;
    return nearest;
  }
  // The player steps up to within arm's length of the enemy.
  void WalkUpTo(const Enemy& enemy) {
    const Vector3 at = player->transform()->position();
    Vector3 to = enemy.transform()->position() - at;
    to.y = 0.0f;
    const float d = to.magnitude();
    if (d > kArmsLength) player->transform()->set_position(at + to * ((d - kArmsLength) / d));
  }
  static constexpr float kArmsLength = 1.5f;
};

TEST_P(RechargingScenarioTest, HeldAloneWithAutoFireItDischargesHurtsAndKillsTheEnemiesThatWalkIn) {
  const KindRow& row = GetParam();
  GameState::NewSaveData(0, 0);
  ASSERT_TRUE(LoadArena("stage_01", 5));
  SetSceneEnemiesAside();
  // The intro's end shows the view, and with it the view models the hands raise.
  if (player->camera) player->camera->game_object()->SetActive(true);
  GameState::options.auto_fire = true;
  if (row.play == Play::AimAssist) GameState::options.option_value_16 = 0.2f;  // the mouse's aim assistance
  // The player stands his ground: nothing the enemies do ends the run before the weapon has shown
  // what it does.
  DebugSwitches switches;
  switches.playerInvulnerable = true;
  GameState::debug_switches = &switches;
  for (int g = 0; g < PlayerController::kGroupCount; ++g)
    while (player->group_count[static_cast<std::size_t>(g)] > 0 && player->RemoveWeapon(g, 0, true, true, false)) {
    }
  const Ref<WeaponBase> weapon = player->SpawnWeapon(row.weapon_id, 0, false);
  ASSERT_TRUE(weapon) << "weapon " << row.weapon_id;
  // A recharging kind spends a ready, armed charge; the stomp spends its armed attack; the
  // throwing kinds let go of what their hand holds.
  const Ref<RechargingWeapon> recharging = weapon.As<RechargingWeapon>();
  const Ref<StompZoneWeapon> stomp = weapon.As<StompZoneWeapon>();
  const Ref<ThrownZoneWeapon> zone = weapon.As<ThrownZoneWeapon>();
  const Ref<DecoySummonWeapon> decoy = weapon.As<DecoySummonWeapon>();
  ASSERT_TRUE(recharging || stomp || zone || decoy) << "weapon " << row.weapon_id << " plays " << row.kind;
  const auto charged = [&] {
    if (recharging) return recharging->ready && recharging->armed;
    if (stomp) return stomp->attack_armed;
    return zone ? !zone->thrown : !decoy->thrown;
  };
  const std::size_t type = static_cast<std::size_t>(row.weapon_id);
  ASSERT_LT(type, GameState::stats.weapon_counts.size());
  const int kills_before = GameState::stats.weapon_counts[type];
  const auto kills = [&] { return GameState::stats.weapon_counts[type] - kills_before; };

  // The clips the kinds play take every parameter the kinds set on them.
  std::vector<std::string> missing_parameters;
  const auto listener = engine::Application::log_message_received().AddListener(
      [&](const std::string& message, const std::string&, engine::LogType) {
        if (message.find("parameter") != std::string::npos && message.find("does not exist") != std::string::npos)
          missing_parameters.push_back(message);
      });
  int discharges = 0;
  int launches = 0;
  float shield = 0.0f;  // the most shield the player had
  bool was_charged = false;
  bool rising = false;
  StepUntil(60 * kSeconds, [&] {
    if (player->paused) player->Resume();
    player->health = 100;
    const Enemy* nearest = AimAtNearest();
    if (row.play == Play::WalkUp && nearest != nullptr) WalkUpTo(*nearest);
    if (was_charged && !charged()) ++discharges;
    was_charged = charged();
    // The player walks onto the first armed pad and stays there until it has launched him.
    if (row.pad && launches == 0 && zone->zone_pad && zone->zone_pad->armed && !rising)
      player->transform()->set_position(zone->zone_transform->position() + Vector3{0.0f, 1.0f, 0.0f});
    if (!rising && player->velocity_y > 20.0f) ++launches;
    rising = player->velocity_y > 20.0f;
    shield = std::max(shield, player->shield_total);
    const bool effect = row.shields ? shield > 0.0f : weapon->damage_total > 0.0f && (!row.kills || kills() > 0);
    return discharges >= 2 && effect && (!row.pad || launches > 0);
  });
  engine::Application::log_message_received().RemoveListener(listener);
  GameState::debug_switches = nullptr;
  GameState::options.auto_fire = false;
  GameState::options.option_value_16 = 0.0f;
  EXPECT_EQ(missing_parameters, std::vector<std::string>{}) << row.kind;
  EXPECT_GE(discharges, 2) << row.kind << " charged and discharged by itself";
  if (row.shields) {
    EXPECT_GT(shield, 0.0f) << row.kind << " raised the player's shield";
  } else {
    EXPECT_GT(weapon->damage_total, 0.0f) << row.kind << " hurt the enemies";
    if (row.kills) {
      EXPECT_GT(kills(), 0) << row.kind << " killed enemies, counted for its type";
    }
  }
  if (row.pad) {
    EXPECT_GE(launches, 1) << row.kind << "'s pad launched the player";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RechargingScenarioTest, ::testing::Values(KindRow{27, "SwingWeapon"}, KindRow{28, "ZoneGrenadeWeapon"},
                                           KindRow{32, "ChargedShotWeapon"}, KindRow{42, "StackingStrikeWeapon"},
                                           KindRow{40, "ChainBeamWeapon"}, KindRow{43, "EvolvingStrikeWeapon"},
                                           KindRow{38, "DiscThrowWeapon"}, KindRow{2, "StickyBombWeapon"},
                                           KindRow{52, "StompZoneWeapon"}, KindRow{25, "SlamWeapon"},
                                           KindRow{53, "StrikeBoostWeapon"}, KindRow{31, "RelayStrikeWeapon"},
                                           KindRow{34, "CritStrikeWeapon", false, false, Play::Stand, false}, KindRow{30, "VolleyWeapon"},
                                           KindRow{37, "ShieldPulseWeapon", true, false, Play::WalkUp}, KindRow{58, "SwingShotWeapon"},
                                           KindRow{57, "BeamSweepWeapon"}, KindRow{35, "AuraWeapon"},
                                           KindRow{kWeaponEffectStrike, "EffectStrikeWeapon"},
                                           KindRow{kWeaponWideBeam, "WideBeamWeapon"},
                                           KindRow{kWeaponChainSweep, "ChainSweepWeapon", false, false, Play::AimAssist},
                                           KindRow{kWeaponStickyThrow, "StickyThrowWeapon"},
                                           KindRow{kWeaponPickupOrb, "PickupOrbWeapon"},
                                           KindRow{kWeaponSlamAnimation, "SlamAnimationWeapon"},
                                           KindRow{kWeaponThrownZone, "ThrownZoneWeapon", false, true},
                                           KindRow{kWeaponDecoySummon, "DecoySummonWeapon"}),
                         [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace game
