#pragma once
// An enemy that never walks: it shows itself for a while, vanishes, reappears 15 units from the
// player where a small ring of points fits on the navmesh, and after a delay summons nine strikers
// on that ring, each with 3 % of its maximum health; then the cycle repeats. While it lives the
// arena spawner draws no second one.
#include <array>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class TeleportSummonerBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr int kKind = 54;
  static constexpr int kSummonKind = 58;
  static constexpr float kSummonHealthShare = 0.03f;
  // Nine ring points: 0, 45, ..., 360 degrees, the last on the first.
  static constexpr int kSummonCount = 9;
  // Candidate directions around the player: 120 entries 3.333 degrees apart, drawn from the first
  // 119 (the last lies on the first once the turn is made).
  static constexpr int kDirectionCount = 120;
  static constexpr int kDirectionLast = 119;
  static constexpr float kDirectionStep = 3.333f;
  static constexpr float kDestinationDistance = 15.0f;
  // Candidates lie this far below the ground point under the player, and the navmesh is searched
  // within 1 unit of the floor above them: a search of 1 unit around a point 2 units under a flat
  // floor would never find it, and the summoner would always arrive on the player.
  static constexpr float kCandidateDrop = 2.0f;
  static constexpr float kCandidateReach = 1.0f + kCandidateDrop;
  static constexpr std::string_view kArea = "Walkable";
  static constexpr std::string_view kPhaseParameter = "Phase";
  static constexpr int kAnimAppear = 0;
  static constexpr int kAnimSummon = 1;
  static constexpr int kAnimVanish = 2;
  static constexpr int kVisible = 0;
  static constexpr int kVanished = 1;
  static constexpr int kTeleportPending = 2;
  static constexpr int kSummonPending = 3;
  static constexpr std::string_view kArrivalSound = "SummonerArrival";
  static constexpr std::string_view kTeleportSound = "SummonerTeleport";
  static constexpr std::string_view kAppearSoundA = "SummonerAppearA";
  static constexpr std::string_view kAppearSoundB = "SummonerAppearB";
  static constexpr std::string_view kMarkerEffect = "SummonerMarker";
  static constexpr std::string_view kAppearEffect = "SummonerAppear";

  float vanished_time = 0;
  float visible_time = 0;
  float teleport_delay = 0;
  float summon_delay = 0;
  int area_mask = 0;
  std::array<engine::Vector3, kSummonCount> summon_points{};
  float phase_timer = 0;
  float teleport_timer = 0;
  float summon_timer = 0;
  int phase = kVanished;
  engine::Ref<engine::Animator> animator;
  engine::Vector3 destination{0, 0, 0};

  void Tick(engine::Ref<Enemy> enemy) override;
  void Init(engine::Ref<Enemy> enemy) override;
  void OnDeath(engine::Ref<Enemy> enemy) override;
  // Animation events.
  void Vanish();
  void AppearEffect();
  float GetCycleTime() const { return visible_time + vanished_time; }

  static const engine::FieldTable<TeleportSummonerBehaviour> fields;
  static const engine::MessageTable<TeleportSummonerBehaviour> messages;

 private:
  void ChooseDestination();
  // The ring of radius around the centre, written into summon_points; false at its first point off
  // the navmesh.
  bool RingFits(engine::Vector3 centre, float radius);
  void Arrive(Enemy& enemy);
  void Summon(Enemy& enemy);
  void SetPhaseParameter(int value);
  void ShowBody(Enemy& enemy, bool on);
};

}  // namespace game
