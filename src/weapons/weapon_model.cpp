#include "src/weapons/weapon_model.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "src/core/game_state.h"
#include "src/scene/player_run_progress.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// One axis of the spring over a frame of length t: the change of velocity comes from the values
// before the frame, and the angle moves by the new velocity plus half the change (the trapezoid of
// the frame), so a model at rest stays at rest and one set swinging settles back to 0.
void StepAxis(float& angle, float& velocity, float stiffness, float damping, float t) {
  const float dv = (-velocity * damping - angle * stiffness) * t;
  velocity += dv;
  angle += velocity * t + 0.5f * dv * t;
}

}  // namespace

void WeaponModel::Start() {
  if (start_effect.empty() || !effect_anchor) return;
  PooledSpawner::SpawnAt(start_effect, effect_anchor->position(), effect_anchor);
}

void WeaponModel::Update() {
  const PlayerRunProgress* player = CurrentPlayerRunProgress();
  if (player != nullptr && player->paused) return;
  const float t = engine::Time::delta_time();
  StepAxis(angle_x, velocity_x, stiffness, damping, t);
  StepAxis(angle_y, velocity_y, stiffness, damping, t);
  transform()->set_local_rotation(engine::Quaternion::Euler(angle_x, angle_y, 0.0f));
}

void WeaponModel::AccumulateSwing(float dx, float dy, float new_stiffness, float new_damping) {
  velocity_x = engine::Mathf::Clamp(velocity_x + dx, -60.0f, 60.0f);
  velocity_y = engine::Mathf::Clamp(velocity_y + dy, -60.0f, 60.0f);
  stiffness = new_stiffness;
  damping = new_damping;
}

void WeaponModel::HideToggle() {
  if (toggle_object) toggle_object->SetActive(false);
  toggle_state = false;
}

void WeaponModel::SetToggle(bool on) {
  if (toggle_object) toggle_object->SetActive(on);
  toggle_state = on;
}

bool WeaponModel::RearmLinkedWeapon() {
  if (!linked_weapon) return false;
  linked_weapon->RearmAttack();
  return true;
}

ENGINE_COMPONENT(WeaponModel);

const engine::FieldTable<WeaponModel> WeaponModel::fields{{"toggle_object", &WeaponModel::toggle_object},
                                                          {"linked_weapon", &WeaponModel::linked_weapon},
                                                          {"effect_anchor", &WeaponModel::effect_anchor},
                                                          {"start_effect", &WeaponModel::start_effect}};

const engine::MessageTable<WeaponModel> WeaponModel::messages{{"HideToggle", &WeaponModel::HideToggle},
                                                              {"SetToggle", &WeaponModel::SetToggleEntry},
                                                              {"RearmLinkedWeapon", &WeaponModel::RearmEntry}};

}  // namespace game
