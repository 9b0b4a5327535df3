/*
 * Sets off one sphere of damage per activation: OnEnable arms pending, and the next Update spends
 * it together with the damage value.
 */
#include "src/weapons/blast_damage.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/weapons/area_damage.h"

namespace game {

const engine::FieldTable<BlastDamage> BlastDamage::fields{
    {"radius", &BlastDamage::radius},           {"damage", &BlastDamage::damage},
    {"damage_kind", &BlastDamage::damage_kind}, {"keep_alive", &BlastDamage::keep_alive},
    {"centre_offset", &BlastDamage::centre_offset}, {"critical", &BlastDamage::critical},
    {"centre", &BlastDamage::centre}};
ENGINE_COMPONENT(BlastDamage);

void BlastDamage::Update() {
  if (!pending) return;
  pending = false;
  const float amount = damage;
  damage = 0.0f;
  if (amount > 0.0f) {
    // The offset is added in world axes, so turning the centre does not turn it.
    const engine::Vector3 at = (centre ? centre->position() : transform()->position()) + centre_offset;
    AreaDamage::DamageInSphere(at, radius, {}, amount, false, false, false, nullptr, 0.0f, false, false, damage_kind, at,
                               AreaDamageCone{}, critical);
  }
  // Runs even when the damage was zero, so an unloaded blast is hidden too. A blast kept alive
  // stays spent until it is enabled again.
  if (!keep_alive) game_object()->SetActive(false);
}

}  // namespace game
