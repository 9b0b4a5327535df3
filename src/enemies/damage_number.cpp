/*
 * Carries a pooled damage number from its first hit to its hand-back. Create makes a hidden
 * instance, Show starts it or adds to it, and repeated UpdatePosition calls take it through pop,
 * hold and fade until it is recycled. The object's active state is what tells a fresh showing from
 * a merge, so Show and Release change it together with the enemy manager's list.
 */
#include "src/enemies/damage_number.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/player_movement.h"
#include "src/scene/pool_manager_view.h"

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

engine::Ref<DamageNumber> DamageNumber::Create() {
  const GameManagerView* manager = GameManagerView::Current();
  if (manager == nullptr || !manager->damage_number_prefab) {
    engine::Debug::LogError("DamageNumber.Create: the scene's game manager has no damage-number prefab");
    return {};
  }
  engine::Ref<engine::Transform> parent;
  if (const PoolManagerView* pools = PoolManagerView::Current()) parent = pools->damage_number_parent;
  engine::Ref<DamageNumber> number = engine::Object::Instantiate(manager->damage_number_prefab, parent, false);
  if (!number) return {};
  number->cachedTransform = number->transform();
  // Hidden from the start, because Show takes an active object for a number already on screen and
  // would add to its total instead of starting afresh.
  number->game_object()->SetActive(false);
  return number;
}

namespace {

// The label shows the total truncated toward zero, and nothing below 1.
std::string LabelText(float total) {
  const double t = std::trunc(static_cast<double>(total));
  return t < 1.0 ? std::string() : std::to_string(static_cast<long long>(t));
}

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) { return a + (b - a) * t; }

// Prefers the part that was hit last, then the effect anchor, then the enemy's own transform.
engine::Vector3 OwnerAnchor(const Enemy& owner) {
  if (owner.last_hit_part) return owner.last_hit_part->transform()->position();
  return owner.effect_anchor ? owner.effect_anchor->position() : owner.transform()->position();
}

}  // namespace

void DamageNumber::Show(engine::Ref<Enemy> owner_enemy, engine::Vector3 position, engine::Vector3 spread, float amount,
                        bool red_flag, bool yellow_flag, bool blue_flag) {
  owner = owner_enemy;
  color = red_flag ? redColor : (blue_flag ? blueColor : (yellow_flag ? yellowColor : whiteColor));
  // A pop that is nearly done or finished starts again, while one still below 0.8 carries on, so
  // rapid hits do not hold the number at its small size. A recycled number ended at 1 or more and
  // so restarts too.
  if (popProgress > 0.8f) popProgress = 0;
  holdTimer = holdTime;
  if (label) label->set_color(color);
  if (game_object()->active_self()) {
    shownTotal += amount;
  } else {
    color.a = 0;
    // Set only for a fresh number: hits merged later do not lengthen the window, which with the
    // default length closes 0.8 seconds after the first hit.
    mergeWindow = mergeWindowLength;
    shrinkProgress = 0;
    shownTotal = amount;
    // Drawn once per showing and reused by later merges, so the number follows the hit position
    // without jumping about at random.
    randomOffset = {engine::Random::Range(-spread.x, spread.x), engine::Random::Range(-spread.y, spread.y),
                    engine::Random::Range(-spread.z, spread.z)};
    if (EnemyManager* enemies = GameState::enemy_manager.get()) enemies->damage_numbers.push_back(engine::Ref<DamageNumber>(this));
    game_object()->SetActive(true);
  }
  if (label) label->set_text(LabelText(shownTotal));
  anchor = randomOffset + position;
  rise = {0, 0, 0};
}

void DamageNumber::UpdatePosition(float dt) {
  engine::Transform* t = cachedTransform ? cachedTransform.get() : transform().get();
  t->set_position(anchor + rise);
  engine::Vector3 s{0, 0, 0};
  if (CurrentPlayerMovement() != nullptr) {
    const float d = (t->position() - CurrentPlayerTransform()->position()).magnitude();
    // Far numbers are enlarged to stay readable: a distanceScale of 0.01 at 50 units adds 0.5 to
    // the scale on that axis. The distance is taken after the move above, from this frame's
    // position.
    s = distanceScale * d;
  }
  if (mergeWindow > 0) {
    mergeWindow -= dt;
    if (!(mergeWindow > 0)) mergeWindow = 0;
  }
  // One phase runs per frame. With the default speeds the pop takes about 1 second, with the alpha
  // full after 0.2, then the hold takes 1 second and the fade 1 more. Progress can overshoot 1 on
  // its last step, hence the clamp in the scale.
  if (popProgress < 1) {
    popProgress += dt * popSpeed;
    t->set_local_scale(Lerp(startScale + s, peakScale + s, std::clamp(popProgress, 0.0f, 1.0f)));
    if (color.a < 1) {
      color.a = std::min(color.a + dt * fadeInSpeed, 1.0f);
      if (label) label->set_color(color);
    }
  } else if (holdTimer > 0) {
    holdTimer -= dt;
  } else {
    if (shrinkProgress < 1) {
      shrinkProgress += dt * fadeOutSpeed;
      t->set_local_scale(Lerp(peakScale + s, startScale * 1.1f + s, std::clamp(shrinkProgress, 0.0f, 1.0f)));
    }
    // Only a fading number tracks its owner, and only a living one; after the owner's death it
    // keeps drifting from the last anchor.
    if (owner && owner->is_alive) anchor = randomOffset + OwnerAnchor(*owner);
    rise = rise + riseVelocity * dt;
    color.a = std::max(color.a - dt * fadeOutSpeed, 0.0f);
    if (label) label->set_color(color);
    if (!(color.a > 0)) Enemy::RecycleDamageNumber(engine::Ref<DamageNumber>(this));
  }
}

// A number that is not on the list is simply hidden.
void DamageNumber::Release() {
  if (EnemyManager* enemies = GameState::enemy_manager.get()) {
    auto& shown = enemies->damage_numbers;
    auto it = std::find(shown.begin(), shown.end(), engine::Ref<DamageNumber>(this));
    if (it != shown.end()) shown.erase(it);
  }
  game_object()->SetActive(false);
}

}  // namespace game
