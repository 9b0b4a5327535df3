// How an enemy presents itself: the floating health gauge, damage numbers, hit reactions and idle
// variants, and the small services of death and hits.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/damage_number.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/material_float_controller.h"
#include "src/enemies/part_toggle_list.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/player_camera.h"
#include "src/scene/player_level_script.h"
#include "src/scene/pool_manager_view.h"
#include "src/scene/pooled_spawner.h"

namespace game {

using engine::Ref;
using engine::Vector3;

bool Enemy::UsesHealthGauge() const { return UsesHealthGauge(GameState::IsVariantB()); }

// Bosses have no floating gauge, except the final boss clone. kEnemyNoKind and kEnemyFinale count
// only if a gauge is already attached, so SpawnMaterialController never creates one for them.
bool Enemy::UsesHealthGauge(bool variant_b) const {
  if (!variant_b) return false;
  if (IsBoss() && kind_id != kEnemyFinalBossClone) return false;
  return static_cast<bool>(health_gauge) || (kind_id != kEnemyNoKind && kind_id != kEnemyFinale);
}

// Reuses an attached gauge, moving it back to its anchor, and instantiates one only the first
// time.
void Enemy::SpawnMaterialController() {
  if (!UsesHealthGauge()) return;
  const Vector3 at = gauge_anchor ? gauge_anchor->position() : transform()->position();
  if (!health_gauge) {
    const GameManagerView* gm = GameManagerView::Current();
    if (gm == nullptr || !gm->health_gauge_prefab) return;
    // Kept under the anchor so that the gauge floats over its enemy.
    Ref<engine::GameObject> gauge = engine::Object::Instantiate(gm->health_gauge_prefab, at, engine::Quaternion::identity(),
                                                                gauge_anchor ? gauge_anchor : transform());
    if (!gauge) return;
    health_gauge = gauge->GetComponent<MaterialFloatController>();
    if (!health_gauge) return;
  } else {
    health_gauge->transform()->set_position(at);
  }
  // Elites show their gauge from the start; for others it stays hidden until UpdateHealthGauge
  // switches it on.
  health_gauge->game_object()->SetActive(IsElite());
  health_gauge->Init();
}

// Sets gauge_active, without which UpdateHealthGauge and TurnGaugeToCamera do nothing. Both values
// end up equal, so no earlier loss of health is shown.
void Enemy::RefreshMaterialHealth() {
  if (!UsesHealthGauge()) return;
  gauge_active = true;
  if (!health_gauge) return;
  health_gauge->SetValueA(max_health > 0 ? health / max_health : 0.0f);
  health_gauge->SetValueB(health_gauge->value_a);
}

void Enemy::UpdateHealthGauge(bool pulse) {
  if (!UsesHealthGauge() || !gauge_active || !health_gauge) return;
  if (!health_gauge->game_object()->active_self() && game_object()->active_in_hierarchy()) {
    health_gauge->game_object()->SetActive(true);
  }
  const float previous = health_gauge->value_a;
  // Value B keeps the share from before the hit while A takes the new one: falling from 80 to 50
  // of 100 health gives B 0.8 and A 0.5. Without a pulse, B is then set to A and no gap remains.
  health_gauge->SetValueB(previous);
  health_gauge->SetValueA(max_health > 0 ? health / max_health : 0.0f);
  if (pulse) {
    gauge_visible_timer = 5.0f;
    gauge_pulse_timer = 0.5f;
  } else {
    health_gauge->SetValueB(health_gauge->value_a);
  }
}

// Clearing gauge_active keeps later health updates from showing the gauge again until
// RefreshMaterialHealth sets it.
void Enemy::HideHealthGauge() {
  if (!UsesHealthGauge()) return;
  gauge_active = false;
  gauge_pulse_timer = 0;
  gauge_ease_timer = 0;
  gauge_visible_timer = 0;
  if (health_gauge) health_gauge->game_object()->SetActive(false);
}

void Enemy::TurnGaugeToCamera(bool variant_b) {
  if (!UsesHealthGauge(variant_b) || !gauge_active || !health_gauge) return;
  const PlayerCamera* player = CurrentPlayerCamera();
  if (player == nullptr || !player->camera_transform) return;
  health_gauge->transform()->LookAt(player->camera_transform->position());
}

Ref<DamageNumber> Enemy::GetDamageNumber() {
  // The last number is this enemy's only while it still names it as its owner: once returned to
  // the pool it may be showing another enemy's hits.
  if (damage_number && damage_number->IsShowing() && damage_number->owner.get() == this) return damage_number;
  Ref<DamageNumber> number;
  if (PoolManagerView* pools = PoolManagerView::Current()) {
    auto& free = pools->free_damage_numbers;
    // Entries are taken out of the free list as they are read, so no other enemy can draw the same
    // number; empty references are dropped on the way.
    while (!free.empty() && !number) {
      number = free.front();
      free.erase(free.begin());
    }
  }
  if (!number) number = DamageNumber::Create();
  damage_number = number;
  return number;
}

void Enemy::ShowDamageNumber(float amount, bool critical, bool over_time, bool weak_spot) {
  if (!show_damage_numbers) return;
  const int feedback = GameState::options.option_value_38;  // the hit-feedback option
  if (feedback != 0 && feedback != 2) return;
  if (GameManagerView::Current() == nullptr || GameManagerView::RollEffectSkip()) return;
  const EnemyManager* em = GameState::enemy_manager.get();
  // Checked before GetDamageNumber, which may take a number out of the pool: returning after that
  // call would leave it neither shown nor free.
  if (em != nullptr && static_cast<int>(em->damage_numbers.size()) > EnemyManager::kMostShownDamageNumbers) return;
  Ref<DamageNumber> number = GetDamageNumber();
  if (!number) return;
  const Vector3 at = last_hit_part ? last_hit_part->transform()->position()
                                   : (effect_anchor ? effect_anchor->position() : transform()->position());
  number->Show(Ref<Enemy>(this), at, number_offset, amount, critical, over_time, weak_spot);
}

bool Enemy::ResetDamageNumber() {
  if (!damage_number) return false;
  damage_number->ResetTimer();
  return true;
}

void Enemy::RecycleDamageNumber(Ref<DamageNumber> number) {
  if (!number) return;
  number->Release();
  if (PoolManagerView* pools = PoolManagerView::Current()) {
    auto& free = pools->free_damage_numbers;
    // A number listed twice could be handed to two enemies at once, so a repeated return is
    // ignored.
    if (std::find(free.begin(), free.end(), number) == free.end()) free.push_back(number);
  }
}

void Enemy::ShowPart(int index) {
  if (part_toggles) part_toggles->ShowPart(index);
}

void Enemy::HidePart(int index) {
  if (part_toggles) part_toggles->HidePart(index);
}

void Enemy::PlayHitReaction(float amount) {
  float w = amount;
  // Amounts up to 1 are used directly as the weight. Larger ones are mapped from 10..25 to
  // 0.25..1: 17.5 gives 0.625, while 2 is raised to 0.25 and 40 is held at 1.
  if (amount > 1.0f) w = std::clamp((amount - 10.0f) / 15.0f * 0.75f + 0.25f, 0.25f, 1.0f);
  if (!GameState::IsVariantB() || !animator || hit_reaction_cooldown > 0) return;
  if (animator->GetLayerIndex(kHitLayer) == -1 || hit_reaction_states.empty()) return;
  animator->SetLayerWeight(1, w * hit_layer_weight);
  const std::string& state =
      hit_reaction_states[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(hit_reaction_states.size())))];
  animator->Play(state, 1, 0.0f);
  // Hits within the next 0.2 s don't restart the reaction.
  hit_reaction_cooldown = 0.2f;
}

// Enemies with a behaviour are skipped, the minion spawner excepted.
void Enemy::PlayRandomIdleVariant() {
  if (behaviour && kind_id != kEnemyMinionSpawner) return;
  if (idle_variants.empty() || !animator) return;
  animator->SetInteger(kIdleVariantParameter,
                       idle_variants[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(idle_variants.size())))]);
}

void Enemy::FindZone() {
  const EnemyManager* em = GameState::enemy_manager.get();
  const PlayerLevelScript* player = CurrentPlayerLevelScript();
  if (em == nullptr || !em->has_zones || player == nullptr) return;
  if (!player->zone_root) return;
  const Vector3 p = root ? root->position() : transform()->position();
  for (int i = 0; i < player->zone_root->child_count(); ++i) {
    const Ref<engine::Transform> c = player->zone_root->GetChild(i);
    const Vector3 d = p - c->position();
    const Vector3 scale = c->lossy_scale();
    // Projecting the offset on the zone's own axes makes the test work for rotated zones; height
    // is ignored. A scale.x of 20 accepts less than 10 units to either side. The loop doesn't stop
    // at a match, so the last matching child wins where zones overlap, and with no match the
    // previous zone stays.
    if (std::fabs(Vector3::Dot(d, c->right())) < scale.x / 2 && std::fabs(Vector3::Dot(d, c->forward())) < scale.z / 2) {
      zone = c->GetComponent<engine::Behaviour>();
    }
  }
}

// Uses the owner's effect anchor, but the hitbox itself for the beam boss, the nest and owners
// without an anchor. No hitbox gives the origin, which ApplyKnockback reads as no point.
Vector3 Enemy::GetHitPoint(Ref<EnemyHitbox> hitbox) {
  if (!hitbox) return Vector3{0, 0, 0};
  const Enemy* owner = hitbox->owner.get();
  if (owner == nullptr || owner->kind_id == kEnemyBeamBoss || owner->kind_id == kEnemyNest || !owner->effect_anchor) {
    return hitbox->transform()->position();
  }
  return owner->effect_anchor->position();
}

void Enemy::ReturnPooledEffects() {
  PooledSpawner* spawner = PooledSpawner::instance.get();
  // Without a spawner there is no pool to give the effects back to, so the handles are just
  // cleared and none stays behind on the enemy.
  if (spawner == nullptr) {
    mark_effect_handle = lingering_effect_handle = tag_effect_handle = exposed_effect_handle = EffectHandle{};
    return;
  }
  spawner->ReturnToPool(std::string(kMarkEffect), mark_effect_handle);
  spawner->ReturnToPool(std::string(kLingeringEffect), lingering_effect_handle);
  spawner->ReturnToPool(std::string(kTagEffect), tag_effect_handle);
  spawner->ReturnToPool(std::string(kExposedEffect), exposed_effect_handle);
}

}  // namespace game
