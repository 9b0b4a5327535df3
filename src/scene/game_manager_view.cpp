/*
 * Decides by chance whether a visual effect is left out, more often as more enemies are alive and,
 * in two of the variants, as the level rises. Each roll first checks that the manager is
 * escalating, then turns the live enemy count into a threshold and draws against it. When it is
 * not escalating, nothing is skipped.
 */
#include "src/scene/game_manager_view.h"

#include <algorithm>

#include "engine/math/random.h"

namespace game {

namespace {

// True means skip, so the threshold is the share of effects kept: 0.1 skips about nine in ten, and
// a higher threshold skips fewer.
bool Roll(float threshold) { return engine::Random::value() >= threshold; }

}  // namespace

// The bounds are exclusive: 20 alive gives 0.2, 21 gives 0.1.
float GameManagerView::EffectSkipThreshold(int alive) {
  return alive > 20 ? 0.1f : alive > 10 ? 0.2f : alive > 5 ? 0.5f : 1.0f;
}

float GameManagerView::ImpactSkipThreshold(int alive) { return alive > 5 ? 0.2f : 0.3f; }

float GameManagerView::EffectSkipForThreshold(int alive, int level) {
  const float a = alive > 20 ? 0.1f : alive > 10 ? 0.25f : alive > 5 ? 0.75f : 1.0f;
  const float c = level >= 15 ? 0.3f : level >= 10 ? 0.45f : level >= 8 ? 0.5f : level >= 7 ? 0.6f : level >= 5 ? 0.8f : 1.0f;
  // The two shares multiply: 12 alive at level 10 gives 0.45 * 0.25 = 0.1125.
  return c * a;
}

float GameManagerView::NamedEffectSkipThreshold(int alive, int level) {
  const float a = alive > 20 ? 0.1f : alive > 10 ? 0.25f : alive > 5 ? 0.5f : 1.0f;
  const float c = level >= 10 ? 0.6f : level >= 8 ? 0.7f : level >= 7 ? 0.8f : level >= 5 ? 0.9f : 1.0f;
  return c * a;
}

const std::array<std::string_view, 8>& GameManagerView::ThrottledEffectNames() {
  static const std::array<std::string_view, 8> names = {"BloodSplat", "HitSpark",   "Explosion", "MuzzleFlash",
                                                        "DeathBurst", "ImpactDust", "ShockRing", "SmokePuff"};
  return names;
}

bool GameManagerView::RollEffectSkip() {
  const GameManagerView* gm = Current();
  // Without a current manager the effect is kept.
  return gm != nullptr && gm->escalating && Roll(EffectSkipThreshold(gm->LiveEnemyCount()));
}

bool GameManagerView::RollImpactSkip() {
  const GameManagerView* gm = Current();
  return gm != nullptr && gm->escalating && Roll(ImpactSkipThreshold(gm->LiveEnemyCount()));
}

bool GameManagerView::RollEffectSkipFor(const GameManagerView& manager) {
  return manager.escalating && Roll(EffectSkipForThreshold(manager.LiveEnemyCount(), manager.level));
}

bool GameManagerView::RollNamedEffectSkip(const GameManagerView& manager, std::string_view name) {
  if (!manager.escalating) return false;
  const auto& names = ThrottledEffectNames();
  // Only an exact match with a listed name can be skipped.
  if (std::find(names.begin(), names.end(), name) == names.end()) return false;
  return Roll(NamedEffectSkipThreshold(manager.LiveEnemyCount(), manager.level));
}

}  // namespace game
