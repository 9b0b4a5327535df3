#pragma once
// The summoning circle of the summon skill, a plain object the player's attachments create on
// their first update and tick while the skill's run item is held. Placed by the player, the circle
// appears for 2 s, then summons allies at its own place for 15 s per item level + 16 s, shows its
// time on a HUD gauge and fades out in its last second. The player also drops single flying
// summons through it from another ability.
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/scene/invocation_settings.h"

namespace game {

class SummonFx;

class SummonDriver {
 public:
  // The name under which the scene's pooled spawner holds the circle prefab.
  static constexpr std::string_view kCirclePrefab = "SummonCircle";
  static constexpr int kTimeGauge = 37;    // the circle's remaining time
  static constexpr int kCountGauge = 36;   // bumped by every circle summon
  static constexpr int kFlyingGauge = 11;  // bumped by every flying summon
  static constexpr int kMaxFlyingSummons = 5;

  // The allied units spawn the summoned units; without them in the scene no unit appears, and
  // the circle still runs its timers and gauges.
  static inline void (*spawn_unit)(int kind, engine::Vector3 position, float lifetime, float damage,
                                   const InvocationSettings& settings, int damage_kind) = nullptr;
  // The allied units remove the circle's summons (source 0) at their next update.
  static inline void (*dismiss_circle_units)() = nullptr;

  float appearDelay = 2.0f;
  float appearTimer = 0.0f;  // > 0 while the circle appears
  float activeTime = 0.0f;   // > 0 while the circle summons
  int level = 0;             // the item level, taken when the circle is placed
  engine::Ref<engine::Transform> circle;
  float intervalC = 15.0f;
  float intervalA = 6.0f;
  float intervalB = 10.0f;
  float timerC = 0.0f;
  float timerA = 0.0f;
  float timerB = 0.0f;
  engine::Ref<SummonFx> fx;
  int summon_count = 0;  // flying summons dropped and not yet ended

  // Makes the circle from the spawner's prefab, resets its look and hides it.
  void Init();
  // Places the circle at the point and lets it appear with the item level held now; every summon
  // kind is due on its first active frame.
  void SetTarget(engine::Vector3 position);
  // One frame of the circle (nothing while the game is paused).
  void Tick();
  // Ends the circle at once.
  void EndCircle();
  // Drops one flying summon above the point.
  void SpawnSummon(engine::Vector3 position);
  // The allied units report a flying summon that ended.
  void OnSummonEnded();
  bool circle_active() const { return activeTime > 0.0f; }
  bool circle_busy() const { return activeTime > 0.0f || appearTimer > 0.0f; }
};

}  // namespace game
