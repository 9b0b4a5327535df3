/*
 * Spends the charge on a strike, then leaves the rest to the attack clip, whose HitStart, HitEnd
 * and Relay entries arrive as messages. `relay_pending` links the two halves: Fire sets it, and
 * Relay clears it once the other group holds a weapon.
 */
#include "src/weapon_kinds/relay_strike_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/hand_indicator.h"

namespace game {

namespace {

constexpr const char* kRelayEffect = "RelaySlash";
constexpr int kRelaySecondsPerLevel = 5;

}  // namespace

const engine::FieldTable<RelayStrikeWeapon> RelayStrikeWeapon::fields{RechargingWeapon::fields, {}};
const engine::MessageTable<RelayStrikeWeapon> RelayStrikeWeapon::messages{
    RechargingWeapon::messages,
    {{"HitStart", &RelayStrikeWeapon::HitStart}, {"HitEnd", &RelayStrikeWeapon::HitEnd},
     {"Relay", &RelayStrikeWeapon::Relay}}};
ENGINE_COMPONENT(RelayStrikeWeapon);
[[maybe_unused]] static const bool kRelayStrikeWeaponRegistered =
    WeaponBase::RegisterWeaponKind<RelayStrikeWeapon>("RelayStrikeWeapon", {31});

void RelayStrikeWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  Discharge(true, true);
  relay_pending = true;
}

void RelayStrikeWeapon::Tick(float /*dt*/) { ChargeCycle(HitReach()); }

void RelayStrikeWeapon::RefreshWeaponModel(bool keep) {
  RechargingWeapon::RefreshWeaponModel(keep);
  // A refresh arms the relay as well, so the first Relay entry after it passes without a new
  // discharge.
  relay_pending = true;
  needs_line_of_sight = true;
}

void RelayStrikeWeapon::HitStart() {
  SetAttack(false);
  const engine::Ref<engine::GameObject> effect = SpawnEffectUnderCamera(kRelayEffect);
  if (effect && effect_point) effect->transform()->set_rotation(effect_point->rotation());
  SetHitColliderEnabled(true);
  PlayFireSound();
}

void RelayStrikeWeapon::Relay() {
  if (!relay_pending) return;
  // Level 3 gives 5 * 3 = 15 s; a negative level counts as 0, so a recharge is never lengthened.
  const int seconds = kRelaySecondsPerLevel * (level > 0 ? level : 0);
  const int other_group = hand_switch && hand_switch->side ? 2 : 3;
  Player* player = GameState::player.get();
  if (player == nullptr || player->group_count[static_cast<std::size_t>(other_group)] < 1) return;
  const auto& row = player->weapons[static_cast<std::size_t>(other_group)];
  if (!row.empty() && row.front()) row.front()->OnWeaponEvent(seconds);
  // The draw lies between 0 and 0.9999: a duration value of 0 never passes and a value of 1 passes
  // each time.
  if (engine::Random::Range(0.0f, 0.9999f) < GetDurationValue()) OnWeaponEvent(seconds);
  relay_pending = false;
}

}  // namespace game
