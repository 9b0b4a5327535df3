#pragma once
// What the melee enemy kinds share: the player's position, setting up and stopping the agent, the
// sight test and the random-pitch and named sounds of their attacks.
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy.h"

namespace game {
class ArenaEnemySpawner;
}  // namespace game

namespace game::melee_kit {

// Animator parameters shared by the melee kinds.
inline constexpr std::string_view kAttackTrigger = "Attack";
inline constexpr std::string_view kRecoverTrigger = "Recover";
inline constexpr std::string_view kWindUpTrigger = "WindUp";
inline constexpr std::string_view kChannelEndTrigger = "ChannelEnd";
inline constexpr std::string_view kDeathTrigger = "Death";
inline constexpr std::string_view kDeathVariant = "DeathVariant";
// The attack states of the chaser kinds.
inline constexpr int kChase = 0;
inline constexpr int kStrike = 1;
inline constexpr int kAttack = 2;
inline constexpr int kRecover = 3;
// The cosine of 10 degrees: the player must stand within it of straight ahead. The chasers take no
// upper bound: one turned straight at the player reads exactly 1 and would never strike him.
inline constexpr float kFacingLimit = 0.9848f;
// Destinations aim at the player's feet below the body.
inline constexpr float kFootDrop = 1.75f;

// The level's arena spawner, whose presence flags the stationary kinds set; null without one.
ArenaEnemySpawner* LevelSpawner();
// The player's body position; the origin without a player.
engine::Vector3 PlayerPosition();
// The transform that carries the enemy (its agent's carrier, or itself).
engine::Transform& BodyOf(Enemy& enemy);
// The cosine between the body's forward axis and the flat direction to the player.
float Facing(Enemy& enemy);
// The chasing agent of a melee kind: it stops the distance short of its destination, gives way
// to agents of a lower priority and brakes as it arrives. Nothing happens without an agent.
void SetUpChaseAgent(Enemy& enemy, float stopping_distance, int avoidance_priority, float acceleration);
// Stops the agent where it stands; with zero_velocity its motion ends at once.
void StopAgent(Enemy& enemy, bool zero_velocity);
void ResumeAgent(Enemy& enemy);
// Walks the agent towards the player's feet.
void ChaseDestination(Enemy& enemy);
// Whether the agent stands on the mesh with less than range left to walk.
bool InRange(Enemy& enemy, float range);
// A sphere of radius 1 cast from the enemy's anchor towards the player over reach: true when the
// first thing it meets is the player.
bool SeesPlayer(Enemy& enemy, float reach);
// The animator's speed float from the agent's speed ratio, never below the floor.
void FollowSpeed(Enemy& enemy, float floor);
// Plays the clip (a random one when index is below 0) on the source at a pitch in [low, high].
void PlayRandomPitch(engine::Ref<engine::AudioSource> source, const CloneList<engine::Ref<engine::AudioClip>>& clips,
                     int index, float low = 0.9f, float high = 1.1f);
void PlayNamed(std::string_view sound, float volume = 1.0f);
// The navmesh mask of a named area; every area where the level has no area of that name, so a walk
// limited to it is not limited to nothing.
int AreaMask(std::string_view area);
void StopNamed(std::string_view sound);
// The pooled effect at the point; none when the spawner skipped it.
engine::Ref<engine::GameObject> SpawnEffect(std::string_view effect, engine::Vector3 at,
                                            engine::Ref<engine::Transform> parent = {});
// Hurts the player as every enemy kind does: hit effect, random death animation, timers and armour
// respected, the attacker passed, not forced, the no-hit streak reset.
void HurtPlayer(float amount, engine::Ref<Enemy> attacker);

}  // namespace game::melee_kit
