#pragma once
// The one door to the platform the game runs on (achievements, statistics, leaderboards, UI
// language, handheld detection). Callers use only these virtual operations; the base gives a
// harmless default for every one, so a build without a platform swaps in the base.
#include "engine/core/core.h"
#include "src/core/ids.h"

namespace game {

enum class GameLanguage : int;

class PlatformService : public engine::Behaviour {
 public:
  virtual void Initialise() {}
  virtual void SetAchievement(AchievementId) {}
  virtual void SetUnlockAchievement(UnlockId) {}
  virtual void Tick() {}
  virtual bool IsSteamDeck() { return false; }
  // Default: the system's language.
  virtual GameLanguage GetLanguage();
};

}  // namespace game
