#pragma once
// A floating damage number over an enemy. Numbers are pooled: the game manager holds the prefab,
// the pool manager the free list and the parent new numbers go under, the enemy manager the list
// of numbers on screen. A number is in one of the two lists, or in neither while handed over.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/ui/text.h"

namespace game {

class Enemy;

class DamageNumber : public engine::Behaviour {
 public:
  float shownTotal = 0.0f;  // shown truncated to an integer
  float popProgress = 0.0f;
  float shrinkProgress = 0.0f;
  float holdTimer = 0.0f;
  float mergeWindow = 0.0f;  // seconds in which the owner's hits add to this number
  engine::Color color{1, 1, 1, 1};
  engine::Vector3 randomOffset{0, 0, 0};
  engine::Vector3 anchor{0, 0, 0};
  engine::Vector3 rise{0, 0, 0};
  engine::Ref<Enemy> owner;
  engine::Ref<engine::Transform> cachedTransform;
  engine::Ref<engine::TMP_Text> label;
  engine::Vector3 distanceScale{0, 0, 0};  // scale added per unit of distance to the player
  float mergeWindowLength = 0.8f;
  float fadeInSpeed = 5.0f;
  float popSpeed = 1.0f;
  engine::Vector3 startScale{0, 0, 0};
  engine::Vector3 peakScale{0, 0, 0};
  float holdTime = 1.0f;
  float fadeOutSpeed = 1.0f;
  engine::Vector3 riseVelocity{0, 0, 0};
  engine::Color whiteColor{1, 1, 1, 1};
  engine::Color yellowColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  engine::Color redColor{1, 0, 0, 1};
  engine::Color blueColor{0, 0, 1, 1};

  // A new hidden number from the game manager's prefab under the pool manager's parent, in no
  // list yet; empty (with a logged error) when the scene has no game manager or prefab.
  static engine::Ref<DamageNumber> Create();
  // Shows a hit of `amount` at `position` for `owner`: a fresh number pops in; a number still on
  // show adds the amount to its total. red wins over blue, blue over yellow; `spread` bounds the
  // random offset per axis.
  void Show(engine::Ref<Enemy> owner_enemy, engine::Vector3 position, engine::Vector3 spread, float amount, bool red_flag,
            bool yellow_flag, bool blue_flag);
  // One frame: pop-in, hold, then shrink, drift and fade; a faded number goes back to the pool.
  void UpdatePosition(float dt);
  bool IsShowing() const { return mergeWindow > 0; }
  // Ends the merge window, so the owner's next hit starts a new number.
  void ResetTimer() { mergeWindow = 0; }
  // Takes the number off the enemy manager's list of shown numbers and hides it.
  void Release();

  static const engine::FieldTable<DamageNumber> fields;
};

}  // namespace game
