#include "src/weapons/weapons_layer.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "src/core/process_state.h"
#include "src/enemies/enemies_layer.h"
#include "src/scene/weapon_view.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/blast_damage.h"
#include "src/weapons/touch_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// The enemies below reach the weapons through src/scene/weapon_view.h; these are its lookups.
WeaponView* ViewOf(const engine::Ref<WeaponBase>& weapon) { return weapon.get(); }

void DamageInSphere(engine::Vector3 center, float radius, float damage, const Enemy* excluded) {
  AreaDamage::DamageInSphere(center, radius, {}, damage, false, false, false, excluded, 0, false, false, 0,
                             engine::Vector3{0, 0, 0}, AreaDamageCone{}, false);
}

void ArmBlast(engine::GameObject& blast, float damage) {
  if (const engine::Ref<BlastDamage> hurt = blast.GetComponent<BlastDamage>()) hurt->damage = damage;
}

void InstallWeaponsHooks() {
  WeaponView::of = &ViewOf;
  WeaponlessDamage::in_sphere = &DamageInSphere;
  WeaponlessDamage::arm_blast = &ArmBlast;
}

// No bullet and no area query outlives its runtime; the allies' touch damage counts one session's
// runs. The hooks go back over what the core's reset cleared.
void ResetWeaponsLayer() {
  AreaDamage::ResetStatics();
  WeaponBase::live_bullets = 0;
  TouchDamage::ally_damage_total = 0.0;
  InstallWeaponsHooks();
}

}  // namespace

void RegisterWeaponsLayer() {
  RegisterEnemiesLayer();
  AddProcessReset(&ResetWeaponsLayer);
  InstallWeaponsHooks();
}

}  // namespace game
