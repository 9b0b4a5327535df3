/*
 * Makes damage numbers and takes them off the screen again. Create clones the prefab held by the
 * scene's game manager and hands the clone back inactive, so whoever asked for it has to fill it
 * in and activate it. Release removes the number from the enemy manager's list of shown numbers
 * and deactivates its object without destroying it, which leaves the instance usable.
 */
#include "src/hud/damage_number.h"

#include <algorithm>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "src/arena/game_manager.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"

namespace game {

const engine::FieldTable<DamageNumber> DamageNumber::fields{
    {"shownTotal", &DamageNumber::shownTotal},
    {"popProgress", &DamageNumber::popProgress},
    {"shrinkProgress", &DamageNumber::shrinkProgress},
    {"holdTimer", &DamageNumber::holdTimer},
    {"mergeWindow", &DamageNumber::mergeWindow},
    {"color", &DamageNumber::color},
    {"randomOffset", &DamageNumber::randomOffset},
    {"anchor", &DamageNumber::anchor},
    {"rise", &DamageNumber::rise},
    {"owner", &DamageNumber::owner},
    {"cachedTransform", &DamageNumber::cachedTransform},
    {"label", &DamageNumber::label},
    {"distanceScale", &DamageNumber::distanceScale},
    {"mergeWindowLength", &DamageNumber::mergeWindowLength},
    {"fadeInSpeed", &DamageNumber::fadeInSpeed},
    {"popSpeed", &DamageNumber::popSpeed},
    {"startScale", &DamageNumber::startScale},
    {"peakScale", &DamageNumber::peakScale},
    {"holdTime", &DamageNumber::holdTime},
    {"fadeOutSpeed", &DamageNumber::fadeOutSpeed},
    {"riseVelocity", &DamageNumber::riseVelocity},
    {"whiteColor", &DamageNumber::whiteColor},
    {"yellowColor", &DamageNumber::yellowColor},
    {"redColor", &DamageNumber::redColor},
    {"blueColor", &DamageNumber::blueColor},
};
ENGINE_COMPONENT(DamageNumber);

// The result can be empty: a missing manager or prefab is logged, while a failed instantiation
// returns quietly, so callers must test it.
engine::Ref<DamageNumber> DamageNumber::Create() {
  const GameManager* manager = GameState::game_manager.get();
  if (manager == nullptr || !manager->damage_number_prefab) {
    engine::Debug::LogError("DamageNumber.Create: the scene's game manager has no damage-number prefab");
    return {};
  }
  // A scene without a pool manager is no error; the number is then instantiated with an empty
  // parent.
  engine::Ref<engine::Transform> parent;
  if (const PoolManager* pools = GameState::pool_manager.get()) parent = pools->damage_number_parent;
  engine::Ref<DamageNumber> number = engine::Object::Instantiate(manager->damage_number_prefab, parent, false);
  if (!number) return {};
  number->cachedTransform = number->transform();
  number->game_object()->SetActive(false);
  return number;
}

void DamageNumber::Release() {
  if (EnemyManager* enemies = GameState::enemy_manager.get()) {
    // Bound by reference, so the erase below changes the manager's own list; code looping over
    // that list while releasing must allow for the removal.
    auto& shown = enemies->damage_numbers;
    auto it = std::find(shown.begin(), shown.end(), engine::Ref<DamageNumber>(this));
    // A number that is not listed is skipped, so a second release only deactivates the object
    // again.
    if (it != shown.end()) shown.erase(it);
  }
  game_object()->SetActive(false);
}

}  // namespace game
