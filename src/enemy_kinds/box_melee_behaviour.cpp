/*
 * Chases the player, stops for an attack and waits for the animation to open the hit window. Tick
 * starts the attack in state 0 and tests the hit box in state 1, while OpenHitWindow,
 * CloseHitWindow and EndAttack are called by animation events. Tick never returns to state 0
 * itself; EndAttack does that and lets the agent walk again.
 */
#include "src/enemy_kinds/box_melee_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/player/player_controller.h"

namespace game {

const engine::FieldTable<BoxMeleeBehaviour> BoxMeleeBehaviour::fields{
    EnemyBehaviour::fields,
    {{"hit_box", &BoxMeleeBehaviour::hit_box},
     {"effect_point", &BoxMeleeBehaviour::effect_point},
     {"attack_box", &BoxMeleeBehaviour::attack_box},
     {"attack_range", &BoxMeleeBehaviour::attack_range},
     {"sight_range", &BoxMeleeBehaviour::sight_range},
     {"chase", &BoxMeleeBehaviour::chase}}};
const engine::MessageTable<BoxMeleeBehaviour> BoxMeleeBehaviour::messages{
    {"OpenHitWindow", &BoxMeleeBehaviour::OpenHitWindow},
    {"CloseHitWindow", &BoxMeleeBehaviour::CloseHitWindow},
    {"EndAttack", &BoxMeleeBehaviour::EndAttack}};
ENGINE_COMPONENT(BoxMeleeBehaviour);

void BoxMeleeBehaviour::Init(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  melee_kit::SetUpChaseAgent(*enemy, 4, 2, 15);
  state = 0;
}

void BoxMeleeBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  if (state == 0) {
    if (!ChasePlayer(enemy, attack_box, attack_range, sight_range, dt, chase, 0.2f)) return;
    if (e.animator) e.animator->SetTrigger(melee_kit::kAttackTrigger);
    melee_kit::StopAgent(e, true);
    state = 1;
    melee_kit::PlayNamed(kAttackSoundA, 0.5f);
    melee_kit::PlayNamed(kAttackSoundB, 1.0f);
    // Returns at once, so the hit box is first tested on a later tick.
    return;
  }
  if (state != 1 || !hit_window_open || !hit_box) return;
  // The query takes half extents, hence the 0.5: a box scaled 2, 2, 4 reaches 1, 1, 2 from its
  // centre. The buffer holds one collider, which is enough because the mask already limits the
  // search to the player.
  const int found = engine::Physics::OverlapBoxNonAlloc(hit_box->position(), hit_box->lossy_scale() * 0.5f, hit_buffer,
                                                        hit_box->rotation(), EnemyManager::player_mask());
  // Nothing found: the window stays open and the test repeats next frame.
  if (found < 1 || !hit_buffer[0]) return;
  melee_kit::HurtPlayer(kHitDamage, enemy);
  if (PlayerController* p = PlayerController::Current()) p->StartWeaponPowerup(kOverheatSeconds);
  melee_kit::PlayNamed(kHitSound);
  // One window deals at most one hit.
  hit_window_open = false;
}

void BoxMeleeBehaviour::OpenHitWindow() {
  hit_window_open = true;
  // A missing effect point costs only the visual: the window is already open.
  if (!effect_point) return;
  if (engine::Ref<engine::GameObject> swing = melee_kit::SpawnEffect(kSwingEffect, effect_point->position())) {
    if (owner) swing->transform()->set_forward(melee_kit::BodyOf(*owner).forward());
  }
}

void BoxMeleeBehaviour::CloseHitWindow() { hit_window_open = false; }

void BoxMeleeBehaviour::EndAttack() {
  state = 0;
  if (owner) melee_kit::ResumeAgent(*owner);
}

}  // namespace game
