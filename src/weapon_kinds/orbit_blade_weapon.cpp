#include "src/weapon_kinds/orbit_blade_weapon.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/scene/player.h"
#include "src/weapons/hit_once_tracker.h"

namespace game {

const engine::FieldTable<OrbitBladeWeapon> OrbitBladeWeapon::fields{
    WeaponBase::fields,
    {{"orbit_height", &OrbitBladeWeapon::orbit_height}, {"orbit_radius", &OrbitBladeWeapon::orbit_radius}}};
ENGINE_COMPONENT(OrbitBladeWeapon);
[[maybe_unused]] static const bool kOrbitBladeWeaponRegistered =
    WeaponBase::RegisterWeaponKind<OrbitBladeWeapon>("OrbitBladeWeapon", {OrbitBladeWeapon::kTypeId});

int OrbitBladeWeapon::BladesInUse() const {
  // A fourth amount upgrade finds no fourth blade: the count stays at three.
  return std::clamp(level_stats.amount_bonus + UpgradeCount(kMagazineUpgrade), 1, kMaxBlades);
}

void OrbitBladeWeapon::RefreshWeaponModel(bool /*keep_stacks*/) {
  if (!blades_ready) {
    const Player* player = GameState::player.get();
    player_body = player != nullptr ? player->transform() : engine::Ref<engine::Transform>{};
    blade_count = 1.0f;
    for (int i = 0; i < kMaxBlades; ++i) {
      const engine::Ref<engine::GameObject> blade =
          pool_prefab ? engine::Object::Instantiate(pool_prefab) : engine::Ref<engine::GameObject>{};
      if (!blade) continue;
      const size_t k = static_cast<size_t>(i);
      blades[k] = blade->transform();
      blade_hit_zones[k] = blade->GetComponent<WeaponHitTrigger>();
      if (blade_hit_zones[k]) blade_hit_zones[k]->owner = engine::Ref<WeaponBase>(this);
      if (blade->transform()->child_count() > 0) blade_visuals[k] = blade->transform()->GetChild(0);
    }
    blades_ready = true;
  }
  // The level setter applies the level's amount upgrades before this refresh: the count is taken
  // from the level and the upgrades together, so a weapon set up at a higher level keeps them.
  blade_count = static_cast<float>(BladesInUse());
  WeaponBase::RefreshWeaponModel(false);
  ArrangeBlades();
}

void OrbitBladeWeapon::ApplyUpgrade(int index) {
  WeaponBase::ApplyUpgrade(index);
  // Before the first refresh there are no blades yet; that refresh counts this upgrade.
  if (index != kMagazineUpgrade || !blades_ready) return;
  blade_count = static_cast<float>(BladesInUse());
  ArrangeBlades();
}

void OrbitBladeWeapon::ArrangeBlades() {
  float base = 0.0f;
  if (const Player* player = GameState::player.get()) {
    const auto& group = player->weapons[4];
    const int n = std::min(static_cast<int>(group.size()), player->group_capacity[4]);
    for (int s = 0; s < n; ++s) {
      const auto* other = dynamic_cast<const OrbitBladeWeapon*>(group[static_cast<size_t>(s)].get());
      if (other != nullptr && other != this && other->type_id == kTypeId) base = other->blade_angles[0] + 90.0f;
    }
  }
  const int count = static_cast<int>(blade_count);
  blade_angles[0] = base;
  if (count == 2) blade_angles[1] = blade_angles[0] + 180.0f;
  if (count == 3) {
    blade_angles[1] = blade_angles[0] + 120.0f;
    blade_angles[2] = blade_angles[1] + 120.0f;
  }
  // Exactly the blades in use are shown, whichever way the count changed.
  for (int i = 0; i < kMaxBlades; ++i)
    if (blades[static_cast<size_t>(i)]) blades[static_cast<size_t>(i)]->game_object()->SetActive(i < count);
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(std::string(kBladeSound), 0, 1.0f);
}

void OrbitBladeWeapon::Tick(float dt) {
  // The blades keep their own motion; the framework's reload and fire decision have nothing to do
  // for a weapon that never fires.
  if (!blades_ready) return;
  AddActiveTime(dt);
  const engine::Vector3 centre = player_body ? player_body->position() : transform()->position();
  const float speed = GetProjectileValueA();
  for (int i = 0; i < static_cast<int>(blade_count) && i < kMaxBlades; ++i) {
    const size_t k = static_cast<size_t>(i);
    if (!blades[k]) continue;
    blade_angles[k] += dt * speed;
    if (blade_angles[k] > 360.0f) {
      blade_angles[k] -= 360.0f;
      // A new revolution: the blade may strike the same enemies again.
      if (blade_hit_zones[k]) blade_hit_zones[k]->tracker.ClearHits();
    }
    engine::Transform& blade = *blades[k];
    if (blade_visuals[k]) {
      const float s = engine::Vector3::SignedAngle(engine::Vector3::forward(), blade.right(), engine::Vector3::up());
      blade_visuals[k]->set_rotation(engine::Quaternion::Euler(-45.0f, s + 90.0f, -90.0f));
    }
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, blade_angles[k], 0.0f);
    blade.set_rotation(turn);
    blade.set_local_position(centre + engine::Vector3{0.0f, orbit_height, 0.0f} + turn * engine::Vector3{0.0f, 0.0f, orbit_radius});
  }
}

void OrbitBladeWeapon::OnEnable() {
  const int count = static_cast<int>(blade_count);
  for (int i = 0; i < count && i < kMaxBlades; ++i)
    if (blades[static_cast<size_t>(i)]) blades[static_cast<size_t>(i)]->game_object()->SetActive(true);
}

void OrbitBladeWeapon::OnDisable() {
  const int count = static_cast<int>(blade_count);
  for (int i = 0; i < count && i < kMaxBlades; ++i)
    if (blades[static_cast<size_t>(i)]) blades[static_cast<size_t>(i)]->game_object()->SetActive(false);
}

void OrbitBladeWeapon::AttachBlades() {
  const Player* player = GameState::player.get();
  if (player == nullptr || !player->body) return;
  for (int i = 0; i < static_cast<int>(blade_count) && i < kMaxBlades; ++i)
    if (blades[static_cast<size_t>(i)]) blades[static_cast<size_t>(i)]->SetParent(player->body, true);
}

void OrbitBladeWeapon::DetachBlades() {
  orbit_height -= 100.0f;
  for (int i = 0; i < static_cast<int>(blade_count) && i < kMaxBlades; ++i)
    if (blades[static_cast<size_t>(i)]) blades[static_cast<size_t>(i)]->SetParent({}, true);
}

}  // namespace game
