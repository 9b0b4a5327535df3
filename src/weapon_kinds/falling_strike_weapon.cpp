/*
 * Alternates between a countdown in the weapon and a fall in its one reusable strike object, with
 * falling as the switch: Tick counts only while it is false, Drop sets it and Land clears it.
 * Update moves the strike and calls Land, which deals the damage and reports through
 * OnStrikeLanded whether anything was struck. That report can zero the countdown, so that the
 * weapon's next Tick drops again.
 */
#include "src/weapon_kinds/falling_strike_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/area_damage.h"

namespace game {

const engine::FieldTable<FallingStrike> FallingStrike::fields{
    {"trail", &FallingStrike::trail},           {"visual", &FallingStrike::visual},
    {"marker", &FallingStrike::marker},         {"fall_audio", &FallingStrike::fall_audio},
    {"impact_audio", &FallingStrike::impact_audio}};
ENGINE_COMPONENT(FallingStrike);

const engine::FieldTable<FallingStrikeWeapon> FallingStrikeWeapon::fields{
    WeaponBase::fields,
    {{"strike_prefab", &FallingStrikeWeapon::strike_prefab}, {"drop_speed", &FallingStrikeWeapon::drop_speed}}};
ENGINE_COMPONENT(FallingStrikeWeapon);
[[maybe_unused]] static const bool kFallingStrikeWeaponRegistered =
    WeaponBase::RegisterWeaponKind<FallingStrikeWeapon>("FallingStrikeWeapon", {FallingStrikeWeapon::kTypeId});

void FallingStrikeWeapon::RefreshWeaponModel(bool keep_stacks) {
  if (!strike_created && strike_prefab) {
    if (const engine::Ref<engine::GameObject> made = engine::Object::Instantiate(strike_prefab)) {
      strike = made->GetComponent<FallingStrike>();
      if (strike) {
        strike->owner = engine::Ref<WeaponBase>(this);
        if (strike->visual) strike->visual->SetActive(false);
        strike_created = true;
      }
    }
  }
  WeaponBase::RefreshWeaponModel(keep_stacks);
  if (keep_stacks) return;
  strike_dropped = false;
  // A fresh start calls off a strike in the air: Update no longer moves it, so it neither lands
  // nor deals damage.
  if (strike) strike->falling = false;
  reload_timer = kFreshStartDelay;
}

void FallingStrikeWeapon::Tick(float dt) {
  AddActiveTime(dt);
  if (!strike || strike->falling) return;  // the countdown waits for the landing
  reload_timer -= dt;
  if (reload_timer > 0.0f) return;
  // The factor applies to the previous strike's multiplier, so a run of chained strikes fades: 1,
  // 0.3, 0.09 and so on. A strike without a pending chain is back at 1.
  strike->damage_multiplier = chain_pending ? strike->damage_multiplier * kChainFactor : 1.0f;
  chain_pending = false;
  // Loaded at the drop but counted down only after the landing, so the time between two ordinary
  // drops is the fall plus the cooldown.
  reload_timer = GetCooldown();
  strike_dropped = true;
  strike->Drop(drop_speed);
}

void FallingStrikeWeapon::OnStrikeLanded(bool hit) {
  if (!hit || level < level_passive::kMaxLevel) return;
  chain_pending = true;
  reload_timer = 0.0f;
}

// The landing point is fixed here and does not follow the enemy afterwards. The player's position
// is stored first as the fallback, and a successful pick overwrites it. Empty or inactive entries
// use up a pick, and with neither a player nor a usable enemy the previous target stands.
void FallingStrike::Drop(float speed) {
  const Player* player = GameState::player.get();
  if (player != nullptr) target = player->body ? player->body->position() : player->transform()->position();
  if (const EnemyManager* manager = GameState::enemy_manager.get(); manager != nullptr && !manager->live_enemies.empty()) {
    const auto& list = manager->live_enemies;
    for (int pick = 0; pick < kPicks; ++pick) {
      const engine::Ref<Enemy>& enemy = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
      if (!enemy || !enemy->game_object()->active_in_hierarchy()) continue;
      target = enemy->transform()->position();
      break;
    }
  }
  transform()->set_position(target + engine::Vector3{0.0f, kDropHeight, 0.0f});
  if (trail) trail->Play();
  if (visual) visual->SetActive(true);
  // Land reads this scale back, so the blast has the area value of the moment of the drop: a value
  // of 3 gives a radius of 3 + 4 = 7.
  if (marker && owner) marker->set_local_scale(engine::Vector3::one() * owner->GetAreaValue());
  fall_speed = speed;
  falling = true;
  if (fall_audio) fall_audio->Play();
}

void FallingStrike::Update() {
  if (!falling) return;
  const float dt = engine::Time::delta_time();
  // Adds 4.9 to the speed per second. Starting at 8, a fall of 80 ends near speed 29, where the
  // landing test accepts a distance of about 0.87.
  fall_speed += dt * 9.8f * 0.5f;
  transform()->set_position(transform()->position() + engine::Vector3{0.0f, -dt * fall_speed, 0.0f});
  // The landing test scales with the speed, so a fast strike never passes its point.
  if (engine::Vector3::Distance(transform()->position(), target) < fall_speed * 0.03f) Land();
}

void FallingStrike::Land() {
  const engine::Vector3 at = transform()->position();
  bool hit = false;
  if (owner) {
    const float radius = (marker ? marker->local_scale().x : 0.0f) + kBlastReach;
    // The weapon's damage meter tells whether the blast found an enemy.
    const float before = owner->damage_total;
    WeaponBase::DealAreaDamage(owner, nullptr, at - engine::Vector3{0.0f, 1.0f, 0.0f},
                               owner->ComputeDamage(0.0f) * damage_multiplier, radius, false, false, at, AreaDamageCone{});
    hit = owner->damage_total > before;
  }
  if (trail) trail->Stop();
  if (visual) visual->SetActive(false);
  falling = false;
  if (const engine::Ref<engine::GameObject> effect = PooledSpawner::SpawnAt(std::string(kImpactEffect), at); effect && owner)
    effect->transform()->set_local_scale(engine::Vector3::one() * owner->GetAreaValue());
  if (fall_audio) fall_audio->Stop();
  if (impact_audio) impact_audio->Play();
  // The owner is held as a plain WeaponBase; for another kind, or none, the cast gives null and
  // the landing ends here.
  if (auto* weapon = dynamic_cast<FallingStrikeWeapon*>(owner.get())) weapon->OnStrikeLanded(hit);
}

}  // namespace game
