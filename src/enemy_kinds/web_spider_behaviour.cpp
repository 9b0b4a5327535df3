/*
 * Runs an enemy that chases the player, bites at close range and casts a web that pulls the player
 * in. Tick dispatches on `state`: the chase enters a bite or a web wind-up, the wind-up becomes a
 * flight, and the flight ends in a pull or a retract. The steps in between are driven by the
 * messages BiteStart, BiteEnd, LaunchWeb and ResumeChase, so a bite or a wind-up lasts until its
 * message arrives. The web's segments are shared by the flight, the pull and the fall that Every
 * animates after any state.
 */
#include "src/enemy_kinds/web_spider_behaviour.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/player/player_controller.h"

namespace game {

using engine::Ref;
using engine::Vector3;

// The base class's table comes first, so its fields stay bound along with the ones listed here.
const engine::FieldTable<WebSpiderBehaviour> WebSpiderBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"biteObject", &WebSpiderBehaviour::biteObject},
     {"attackBox", &WebSpiderBehaviour::attackBox},
     {"webBox", &WebSpiderBehaviour::webBox},
     {"pullPoint", &WebSpiderBehaviour::pullPoint},
     {"mouth", &WebSpiderBehaviour::mouth},
     {"eggPoint", &WebSpiderBehaviour::eggPoint},
     {"attackRange", &WebSpiderBehaviour::attackRange},
     {"castDistance", &WebSpiderBehaviour::castDistance},
     {"webRange", &WebSpiderBehaviour::webRange},
     {"webRoot", &WebSpiderBehaviour::webRoot},
     {"webParticles", &WebSpiderBehaviour::webParticles},
     {"webTip", &WebSpiderBehaviour::webTip},
     {"loopAudio", &WebSpiderBehaviour::loopAudio},
     {"eggAudio", &WebSpiderBehaviour::eggAudio},
     {"attackAudio", &WebSpiderBehaviour::attackAudio},
     {"attackClips", &WebSpiderBehaviour::attackClips}}};
// The messages are found by these strings, so a renamed method must keep its old string or its
// senders must change too.
const engine::MessageTable<WebSpiderBehaviour> WebSpiderBehaviour::messages{
    {"BiteStart", &WebSpiderBehaviour::BiteStart},
    {"BiteEnd", &WebSpiderBehaviour::BiteEnd},
    {"LaunchWeb", &WebSpiderBehaviour::LaunchWeb},
    {"ResumeChase", &WebSpiderBehaviour::ResumeChase}};
ENGINE_COMPONENT(WebSpiderBehaviour);

namespace {

// Accepts a null reference and calls SetActive only on a real change, because the flight and the
// pull call it each frame.
void Show(const Ref<engine::Transform>& t, bool on) {
  if (t && t->game_object()->active_self() != on) t->game_object()->SetActive(on);
}

}  // namespace

void WebSpiderBehaviour::Init(Ref<Enemy> enemy) {
  // The segments are the children of the strand under `webRoot` and are bound once, so a repeated
  // Init keeps them. A strand with fewer than `kSegments` children leaves the rest null, and the
  // code that moves segments skips those.
  if (!segmentsBound && webRoot && webRoot->child_count() > 0) {
    segmentsBound = true;
    const Ref<engine::Transform> strand = webRoot->GetChild(0);
    for (int i = 0; i < kSegments && i < strand->child_count(); ++i) {
      webSegments[static_cast<std::size_t>(i)].visual_effect_transform = strand->GetChild(i);
    }
  }
  StandardEnemyBehaviour::Init(enemy);
  if (biteObject) biteObject->SetActive(false);
  // The web is laid in the world, not on the moving spider.
  if (webRoot) webRoot->SetParent({}, true);
  webFallTime = 0;
  webCooldown = 0;
  eggTimer = kEggSeconds;
  if (enemy && enemy->agent) enemy->agent->set_avoidance_priority(3);
  state = kChase;
}

// Init detached the web from the spider, so hiding the spider would not hide it; it has to be
// switched off here.
void WebSpiderBehaviour::OnDeath(Ref<Enemy> enemy) {
  StandardEnemyBehaviour::OnDeath(enemy);
  Show(webRoot, false);
  if (loopAudio) loopAudio->Stop();
}

// Ends the turning phase of the bite and starts the lunge, so the spider is committed to its
// heading from here on. Clip 1 belongs to the bite, clip 0 to the web cast.
void WebSpiderBehaviour::BiteStart() {
  if (biteObject) biteObject->SetActive(true);
  turning = false;
  lunging = true;
  melee_kit::PlayRandomPitch(attackAudio, attackClips, 1, 1.0f, 1.0f);
}

// Stops the damage object and the lunge but leaves `state` alone; ResumeChase is what returns the
// spider to the chase.
void WebSpiderBehaviour::BiteEnd() {
  if (biteObject) biteObject->SetActive(false);
  lunging = false;
}

// The flight's clock starts here, while the tip position and direction were fixed when the wind-up
// began. A player who moves during the wind-up can therefore be missed.
void WebSpiderBehaviour::LaunchWeb() {
  state = kWebFlying;
  webFlightTime = kWebFlight;
}

// Reached both as a message and from Retract. It undoes what entering an attack did: the agent was
// stopped and the loop sound silenced.
void WebSpiderBehaviour::ResumeChase() {
  state = kChase;
  if (owner) melee_kit::ResumeAgent(*owner);
  if (loopAudio) loopAudio->Play();
}

void WebSpiderBehaviour::LayWeb(Vector3 from, Vector3 to) {
  const Vector3 span = to - from;
  const float length = span.magnitude();
  // With both ends in the same place there is no direction to divide out; the zero vector then
  // puts the middle points on `from`.
  const Vector3 u = length <= 0.00001f ? Vector3{0, 0, 0} : span / length;
  // The points sit at 0, 1/4, 1/2 and the full length, not evenly: a strand 8 units long gets them
  // at 0, 2, 4 and 8.
  const std::array<Vector3, kSegments> at{from, from + u * (length / 4), from + u * (length / 2), to};
  for (int i = 0; i < kSegments; ++i) {
    if (const Ref<engine::Transform>& t = webSegments[static_cast<std::size_t>(i)].visual_effect_transform) {
      t->set_position(at[static_cast<std::size_t>(i)]);
    }
  }
}

// Gives each segment its own floor height, found by a ray of up to 20 units, or 2 units below it
// when nothing is hit. Every then does the falling, so the spider can chase meanwhile.
void WebSpiderBehaviour::DropWeb() {
  for (SpiderWebData& segment : webSegments) {
    if (!segment.visual_effect_transform) continue;
    const Vector3 p = segment.visual_effect_transform->position();
    engine::RaycastHit hit;
    segment.rest_height = engine::Physics::Raycast(p, Vector3{0, -1, 0}, hit, 20.0f, EnemyManager::ground_mask())
                              ? hit.point.y
                              : p.y - 2;
    // Clears the speed left over from the previous fall.
    segment.fall_speed = 0;
  }
  // Two seconds of fall at the rate used in Every cover about 9.8 units; the 2 unit fallback drop
  // takes about 0.9 seconds.
  webFallTime = 2.0f;
}

void WebSpiderBehaviour::Tick(Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  switch (state) {
    case kChase:
      ChaseStep(enemy, dt);
      break;
    case kBite:
      if (turning) RotateTowardsPlayer(e, dt, 120.0f, 0.0f);
      if (lunging && e.agent) {
        // The speed factor climbs by 15 per second, so it goes from 0 to its cap of 5 in a third
        // of a second. At the cap, a player 2 units away draws the spider at 10 units per second.
        lungeSpeed = std::min(lungeSpeed + 15.0f * dt, 5.0f);
        // The offset is not normalised: the lunge is quicker from farther away.
        e.agent->Move((melee_kit::PlayerPosition() - melee_kit::BodyOf(e).position()) * (dt * lungeSpeed));
      }
      break;
    case kWebFlying:
      FlyWeb(e, dt);
      break;
    case kPulling: {
      LayWeb(mouth ? mouth->position() : melee_kit::BodyOf(e).position(), melee_kit::PlayerPosition());
      Show(webTip, false);
      pullTime -= dt;
      const PlayerController* p = PlayerController::Current();
      // The bite is triggered while the player is still being pulled in, and `pullBiteFired` keeps
      // later frames from triggering it again.
      if (!pullBiteFired && p != nullptr && p->launch_dot < kBiteDistance) {
        if (e.animator) e.animator->SetTrigger(kBiteTrigger);
        pullBiteFired = true;
      }
      // The pull ends when the player is back in mode 0, is gone, or the time runs out, so the
      // spider cannot stay in this state indefinitely.
      if (p == nullptr || p->movement_mode == 0 || pullTime <= 0) {
        turning = false;
        state = kBite;
        Show(webRoot, false);
        // A pull that ended short of the bite distance still bites: only the bite's end event
        // sends the spider chasing again, and without it the spider would wait for ever.
        if (!pullBiteFired && e.animator) e.animator->SetTrigger(kBiteTrigger);
        pullBiteFired = true;
      }
      break;
    }
    default:  // winding up: the LaunchWeb event starts the flight
      break;
  }
  Every(e, dt);
}

void WebSpiderBehaviour::ChaseStep(Ref<Enemy> enemy, float dt) {
  Enemy& e = *enemy;
  // The bite is tested before the web, so it wins when both are possible. Returning here also
  // leaves `webCooldown` untouched.
  if (ChasePlayer(enemy, attackBox, attackRange, castDistance, dt, chaseState, 0.2f)) {
    state = kBite;
    melee_kit::StopAgent(e, true);
    if (e.animator) e.animator->SetTrigger(kBiteTrigger);
    lungeSpeed = 0;
    turning = true;
    lunging = false;
    if (loopAudio) loopAudio->Stop();
    return;
  }
  // Counts down only in chase frames; time spent biting, casting or pulling does not shorten the
  // wait.
  webCooldown -= dt;
  const PlayerController* p = PlayerController::Current();
  if (p == nullptr || p->movement_mode != 0 || webCooldown > 0 || !IsPlayerInsideBox(webBox) || !mouth) return;
  // No upper bound on the facing: a spider turned exactly at the player reads 1 and shoots too.
  if (chaseState[0] <= melee_kit::kFacingLimit) return;
  const Vector3 from = mouth->position();
  const Vector3 target = melee_kit::PlayerPosition();
  engine::RaycastHit hit;
  // The cast must meet the player first: level geometry in between, or a distance beyond
  // `webRange`, cancels the shot before any state has changed.
  if (!engine::Physics::SphereCast(from, 1.0f, (target - from).normalized(), hit, webRange,
                                   EnemyManager::player_level_mask()) ||
      !hit.collider || !hit.collider->CompareTag(EnemyManager::kPlayerTag)) {
    return;
  }
  state = kWebWindup;
  if (e.animator) e.animator->SetTrigger(kWebTrigger);
  melee_kit::StopAgent(e, true);
  webTipPosition = from;
  webDirection = (target + Vector3{0, 0.5f, 0} - from).normalized();
  // Charged at the wind-up, so a web that misses costs the full wait as well.
  webCooldown = kWebCooldown;
  melee_kit::PlayRandomPitch(attackAudio, attackClips, 0, 1.0f, 1.0f);
  if (loopAudio) loopAudio->Stop();
}

void WebSpiderBehaviour::FlyWeb(Enemy& e, float dt) {
  Show(webRoot, true);
  if (webParticles && !webParticles->is_playing()) webParticles->Play();
  Show(webTip, true);
  LayWeb(mouth ? mouth->position() : melee_kit::BodyOf(e).position(), webTipPosition);
  if (webTip) webTip->set_position(webTipPosition);
  engine::RaycastHit hit;
  // Sweeps the stretch the tip is about to cover this frame and moves the tip only afterwards, so
  // a fast web cannot skip over a thin target between frames.
  const bool met = engine::Physics::SphereCast(webTipPosition, 1.0f, webDirection, hit, kWebSpeed * dt,
                                               EnemyManager::player_level_mask());
  webFlightTime -= dt;
  PlayerController* p = PlayerController::Current();
  const bool player_hit = met && hit.collider && hit.collider->CompareTag(EnemyManager::kPlayerTag);
  // A player already in another movement mode is not grabbed; that hit falls through to the branch
  // below and retracts the web like a hit on a wall.
  if (player_hit && p != nullptr && p->movement_mode == 0) {
    p->StartLaunchMove(pullPoint ? pullPoint->position() : melee_kit::BodyOf(e).position(), kPullSpeed,
                       Ref<engine::Object>(&e));
    state = kPulling;
    pullBiteFired = false;
    pullTime = kPullSeconds;
    // The flight's time ran out in the same frame: the pull goes on, the web retracts at once.
    if (webFlightTime <= 0) Retract(e);
  } else if (met || webFlightTime <= 0) {
    Retract(e);
  }
  webTipPosition = webTipPosition + webDirection * (kWebSpeed * dt);
}

// DropWeb starts the fall from where LayWeb placed the segments earlier in the same frame.
void WebSpiderBehaviour::Retract(Enemy& e) {
  if (e.animator) e.animator->SetTrigger(kRetractTrigger);
  ResumeChase();
  DropWeb();
}

// Runs at the end of each Tick whatever the state, so a dropped web keeps falling and the egg
// timer keeps counting during attacks.
void WebSpiderBehaviour::Every(Enemy& e, float dt) {
  if (webFallTime > 0) {
    Show(webTip, false);
    webFallTime -= dt;
    for (SpiderWebData& segment : webSegments) {
      engine::Transform* t = segment.visual_effect_transform.get();
      if (t == nullptr) continue;
      // Half of gravity's pull, as a speed: the fall covers the same ground at any frame rate.
      segment.fall_speed = std::min(360.0f, segment.fall_speed + 4.9f * dt);
      Vector3 p = t->position();
      // The step is clamped at the rest height: at 0.05 above it, a speed of 4.9 and a frame of
      // 0.02 s would move 0.098, so the segment stops exactly on it. One already below is lifted
      // to it.
      p.y = p.y > segment.rest_height ? std::max(segment.rest_height, p.y - segment.fall_speed * dt) : segment.rest_height;
      t->set_position(p);
    }
  }
  eggTimer -= dt;
  if (eggTimer > 0) return;
  // Restarted before the check for `eggPoint`, so a spider without one waits a full interval
  // instead of retrying each frame.
  eggTimer = kEggSeconds;
  if (!eggPoint) return;
  const Vector3 at = eggPoint->position();
  melee_kit::SpawnEffect(kEggEffect, at + Vector3{0, 0.5f, 0});
  if (EnemyManager* manager = GameState::enemy_manager.get()) {
    // The egg's health scales with this spider's own maximum, so a tougher spider lays tougher
    // eggs.
    manager->SpawnEnemy(kEggKind, at, false, false, kEggHealth * e.max_health, true);
  }
  if (eggAudio) {
    eggAudio->set_pitch(engine::Random::Range(0.9f, 1.05f));
    eggAudio->Play();
  }
}

}  // namespace game
