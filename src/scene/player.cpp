// The player's queries that need no player object: stats read from the permanent upgrades, the
// character block and the run modifiers, the track progress of the runner modes, and the
// experience and achievement updates of the player in GameState.player.
#include "src/scene/player.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/meta_upgrades.h"
#include "src/run/character_stats.h"
#include "src/run/run_modifiers.h"
#include "src/scene/hud_notices.h"

namespace game {

namespace {

// With a base of 0, the result is what the run modifiers contribute by themselves.
float Stat(int key) { return RunModifiers::GetModifiedStat(0.0f, key, true); }

const CharacterStatBlock& Char() { return CharacterStats::active; }

using HazardTally = decltype(Player::damage_taken_by_hazard);

// More classes than the levels name, each key with room for a long class name.
constexpr std::size_t kKeptHazardNodes = 16;
constexpr std::size_t kHazardNameRoom = 32;

// One process-wide list, created on first use; AddHazardDamage takes nodes from it and
// ClearHazardDamage puts them back.
std::vector<HazardTally::node_type>& SpareHazardNodes() {
  static std::vector<HazardTally::node_type> spare;
  return spare;
}

}  // namespace

// Adds to the hazard's running total. A hazard seen for the first time takes over a spare node,
// and a new node is made only when the spares have run out.
void Player::AddHazardDamage(std::string_view hazard, double amount) {
  auto it = damage_taken_by_hazard.find(hazard);
  if (it == damage_taken_by_hazard.end()) {
    std::vector<HazardTally::node_type>& spare = SpareHazardNodes();
    if (spare.empty()) {
      it = damage_taken_by_hazard.emplace(hazard, 0.0).first;
    } else {
      HazardTally::node_type node = std::move(spare.back());
      spare.pop_back();
      // A key can be rewritten only while its node is outside the container. The old total must be
      // zeroed too, because a recycled node still carries the amount of its former hazard.
      node.key().assign(hazard);
      node.mapped() = 0.0;
      it = damage_taken_by_hazard.insert(std::move(node)).position;
    }
  }
  it->second += amount;
}

// Empties the tally by moving its nodes to the spare list, then tops that list up to
// kKeptHazardNodes. With 3 hazards recorded and 10 spares there are 13 nodes, so 3 more are made.
void Player::ClearHazardDamage() {
  std::vector<HazardTally::node_type>& spare = SpareHazardNodes();
  spare.reserve(kKeptHazardNodes);
  while (!damage_taken_by_hazard.empty()) spare.push_back(damage_taken_by_hazard.extract(damage_taken_by_hazard.begin()));
  // Nodes are made in a tally of their own, each with a distinct key, and taken out again.
  HazardTally made;
  for (std::size_t i = spare.size(); i < kKeptHazardNodes; ++i) {
    std::string key(kHazardNameRoom, '\0');
    key.assign(std::to_string(i));
    made.emplace(std::move(key), 0.0);
  }
  while (!made.empty()) spare.push_back(made.extract(made.begin()));
}

// Each record's accessor: the player in GameState.player, seen as that record.
PlayerMovement* CurrentPlayerMovement() { return GameState::player.get(); }
// Like the other accessors here, this gives null while GameState.player is empty, so the result
// needs a test before use.
PlayerCamera* CurrentPlayerCamera() { return GameState::player.get(); }
PlayerHealth* CurrentPlayerHealth() { return GameState::player.get(); }
PlayerWeaponsHeld* CurrentPlayerWeaponsHeld() { return GameState::player.get(); }
PlayerLevels* CurrentPlayerLevels() { return GameState::player.get(); }
PlayerAbilities* CurrentPlayerAbilities() { return GameState::player.get(); }
PlayerRunProgress* CurrentPlayerRunProgress() { return GameState::player.get(); }
PlayerScreens* CurrentPlayerScreens() { return GameState::player.get(); }
PlayerArenaValues* CurrentPlayerArenaValues() { return GameState::player.get(); }
PlayerLevelScript* CurrentPlayerLevelScript() { return GameState::player.get(); }
engine::Ref<engine::Transform> CurrentPlayerTransform() {
  const Player* player = GameState::player.get();
  return player != nullptr ? player->transform() : engine::Ref<engine::Transform>{};
}

// Tests the player's offset along the box's own axes, so a rotated box works. The box counts as a
// unit cube scaled by its transform: a scale of 6 on x and 4 on z accepts less than 3 units
// sideways and less than 2 forward. The height limit is widened by the body allowance both ways,
// and a player exactly on a limit is outside.
bool Player::IsInsideBox(const engine::Transform& box) {
  constexpr float kBodyHalfHeight = kBoxHeightAllowance;
  const Player* player = GameState::player.get();
  if (player == nullptr) return false;
  const engine::Vector3 d = player->transform()->position() - box.position();
  const engine::Vector3 half = box.lossy_scale() * 0.5f;
  const float up = engine::Vector3::Dot(d, box.up());
  return std::fabs(engine::Vector3::Dot(d, box.right())) < half.x &&
         std::fabs(engine::Vector3::Dot(d, box.forward())) < half.z && up > -(half.y + kBodyHalfHeight) &&
         up < half.y + kBodyHalfHeight;
}

int Player::GetExtraAmount() { return Char().extra_amount; }

int Player::GetExtraRerollSkipCount() {
  return MetaUpgrades::GetUpgrade16Level() + Char().extra_reroll_skip_count;
}

int Player::GetMetaLevelPlusOne() { return MetaUpgrades::GetUpgrade20Level() + 1; }

// The modifier is a percentage while the other two terms are added as fractions. With only a
// modifier of 50, the bonus is 0.5 and the radius 0.5 * 2.6 + 2.6 = 3.9; with no bonus it is 2.6.
float Player::GetPickupRadius() {
  const float bonus = MetaUpgrades::GetUpgrade8Value() + CharacterStats::GetPickupRadiusBonus() + Stat(kModPickupRadius) / 100.0f;
  return bonus * 2.6f + 2.6f;
}

float Player::GetAmountBonus() {
  return MetaUpgrades::GetUpgrade5Bonus() + CharacterStats::GetAmountFactorBonus();
}

bool Player::GetCharacterHitFlag() { return CharacterStats::GetTag1HitChain(); }

// The character's bonus joins the base of 2.5 before the run modifiers are applied, so they act on
// the sum.
float Player::GetStreakWindow() {
  return RunModifiers::GetModifiedStat(CharacterStats::GetNoHitWindowBonus() + 2.5f, kModStreakWindow, true);
}

// Does nothing for a player at zero experience, even when delta is positive. The total stops at 0
// but has no upper limit here, and no level is granted: 30 of 120 with a delta of 30 sends 0.5 to
// the bar, and a delta of -50 sends 0.
void Player::AdjustExperience(float delta) {
  Player* p = GameState::player.get();
  if (p == nullptr || !(p->experience > 0)) return;
  p->experience = std::max(0.0f, p->experience + delta);
  if (p->experience_needed > 0) {
    HudNotices::experience_bar.Invoke(p->experience / static_cast<float>(p->experience_needed));
  }
}

// Keeps the newest section at index 0 and ignores empty or already listed ones. target_points must
// have at least one element.
void Player::RegisterTrackPoint(engine::Ref<engine::Transform> section) {
  if (!section) return;
  if (std::find(target_points.begin(), target_points.end(), section) != target_points.end()) return;
  // The rotation moves the last entry to the front, where the next line overwrites it: adding D to
  // C, B, A gives A, C, B and then D, C, B. The counter goes on rising for sections that have
  // dropped out.
  std::rotate(target_points.rbegin(), target_points.rbegin() + 1, target_points.rend());
  target_points[0] = section;
  track_points_registered += 1;
}

// Returns the index of the nearest point that the body has passed by more than 7 units along the
// point's up axis, while less than 15 units to its side, or -1 if there is none.
int Player::FindPassedTrackPoint() {
  Player* player = GameState::player.get();
  if (player == nullptr || !player->body) return -1;
  const engine::Vector3 p = player->body->position();
  int kept = -1;
  float best = 0.0f;
  for (size_t i = 0; i < player->target_points.size(); ++i) {
    const engine::Ref<engine::Transform>& point = player->target_points[i];
    // Sections are added at the front, so the first empty entry ends the filled part.
    if (!point) break;
    const engine::Vector3 d = p - point->position();
    if (!(std::fabs(engine::Vector3::Dot(d, point->right())) < 15.0f)) continue;
    // The sign is reversed, so the largest value is the point passed most recently: distances of
    // 10 and 40 give -10 and -40, and -10 is kept.
    const float e = -engine::Vector3::Dot(d, point->up());
    if (!(e < -7.0f)) continue;
    if (kept < 0 || e > best) {
      kept = static_cast<int>(i);
      best = e;
    }
  }
  return kept;
}

// Index -1 measures from the newest section, and any other index measures from the start position
// while no section is registered. The remaining combinations leave the progress unchanged.
void Player::UpdateTrackProgress(engine::Ref<Player> player, int index) {
  Player* p = player.get();
  if (p == nullptr || !p->body) return;
  const engine::Vector3 position = p->body->position();
  const engine::Ref<engine::Transform>& first = p->target_points[0];
  float candidate = 0.0f;
  if (index == -1) {
    if (!first) return;
    const engine::Vector3 d = position - first->position();
    // The side of the section the body is on picks which way the reversed up axis is turned, 60
    // degrees about the vertical; progress is measured along that direction.
    const float angle = engine::Vector3::Dot(d, first->right()) > 0.0f ? 60.0f : -60.0f;
    const engine::Vector3 v = engine::Quaternion::AngleAxis(angle, engine::Vector3::up()) * (first->up() * -1.0f);
    // 520 units along the direction are worth 18, and so is each registered section: 260 units
    // with 2 sections give 9 + 36 = 45.
    candidate = engine::Vector3::Dot(v, d) / 520.0f * 18.0f + static_cast<float>(p->track_points_registered) * 18.0f;
  } else {
    if (first) return;
    candidate = (position.z - p->start_position.z) / 383.0f * 18.0f;
  }
  // Progress never falls when the player moves back, and fmax discards a candidate that is not a
  // number.
  p->furthest_z = std::fmax(p->furthest_z, candidate);
}

void Player::CheckStageTimeAchievements() {
  if (GameState::IsVariantB()) return;
  int over_900 = 0;
  int over_1800 = 0;
  const auto& times = GameState::character_times;
  // At most the first 27 entries count, and a time of 1800 or more raises both counters.
  for (size_t i = 0; i < times.size() && i < 27; ++i) {
    if (times[i] >= 900.0f) ++over_900;
    if (times[i] >= 1800.0f) ++over_1800;
  }
  // More than 9 means at least ten characters.
  if (over_900 > 9) AchievementRegistry::Unlock(kAchievementTenCharactersQuarterHour);
  if (over_1800 > 9) AchievementRegistry::Unlock(kAchievementTenCharactersHalfHour);
  // The number of characters played 900 and 1800 seconds.
  GameState::stats.stat_05 = std::max(GameState::stats.stat_05, over_900);
  // The stored stat keeps its highest value, so a lower count later does not reduce it.
  GameState::stats.stat_06 = std::max(GameState::stats.stat_06, over_1800);
}

}  // namespace game
