/*
 * Steps the gunner through chase, attack and recovery. Tick ends the chase when ChasePlayer
 * reports true and the recovery by a timer, but the attack lasts until the BeginRecover message
 * arrives. Fire comes by message as well: it takes a projectile from the manager's pool, places
 * it, enables it and then gives it this gunner's colours and speed. The projectile and particle
 * classes below only set damage and colours.
 */
#include "src/enemy_kinds/gunner_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;

const engine::FieldTable<GunnerTuning> GunnerTuning::fields{
    {"speedFactor", &GunnerTuning::speedFactor},
    {"size", &GunnerTuning::size},
    {"projectileSpeed", &GunnerTuning::projectileSpeed},
    {"animParam", &GunnerTuning::animParam}};

const engine::FieldTable<GunnerBehaviour> GunnerBehaviour::fields{
    EnemyBehaviour::fields,
    {{"projectileGradient", &GunnerBehaviour::projectileGradient},
     {"projectileLightColor", &GunnerBehaviour::projectileLightColor},
     {"tuning", &GunnerBehaviour::tuning},
     {"rider", &GunnerBehaviour::rider},
     {"muzzle", &GunnerBehaviour::muzzle},
     {"muzzleFlash", &GunnerBehaviour::muzzleFlash},
     {"attackBox", &GunnerBehaviour::attackBox},
     {"attackRange", &GunnerBehaviour::attackRange},
     {"castDistance", &GunnerBehaviour::castDistance},
     {"recoverTime", &GunnerBehaviour::recoverTime},
     {"fireAudio", &GunnerBehaviour::fireAudio},
     {"voiceAudio", &GunnerBehaviour::voiceAudio},
     {"voiceClips", &GunnerBehaviour::voiceClips}}};
// Senders reach these methods by the strings, so a string has to change together with the events
// that use it.
const engine::MessageTable<GunnerBehaviour> GunnerBehaviour::messages{
    {"Fire", &GunnerBehaviour::Fire},
    {"BeginRecover", &GunnerBehaviour::BeginRecover},
    {"HideMuzzleFlash", &GunnerBehaviour::HideMuzzleFlash},
    {"PlayVoice", &GunnerBehaviour::PlayVoice},
    {"ActivateRider", &GunnerBehaviour::ActivateRider}};
ENGINE_COMPONENT(GunnerBehaviour);

const engine::FieldTable<ColoredEnemyProjectile> ColoredEnemyProjectile::fields{
    EnemyProjectile::fields,
    {{"particleSystems", &ColoredEnemyProjectile::particleSystems},
     {"glowLight", &ColoredEnemyProjectile::glowLight},
     {"trail", &ColoredEnemyProjectile::trail}}};
ENGINE_COMPONENT(ColoredEnemyProjectile);

const engine::FieldTable<RandomParticleColor> RandomParticleColor::fields{
    {"particleSystems", &RandomParticleColor::particleSystems}};
ENGINE_COMPONENT(RandomParticleColor);

void GunnerBehaviour::Init(Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  melee_kit::SetUpChaseAgent(e, 3, 1, 40);
  if (engine::NavMeshAgent* agent = e.agent.get()) agent->set_radius(2);
  state = GunnerState::Chase;
  if (muzzleFlash) muzzleFlash->SetActive(false);
  for (const Ref<engine::Collider>& c : colliders) {
    if (c) c->game_object()->SetActive(true);
  }
  if (e.animator) {
    if (tuning.animParam > 0) e.animator->SetFloat(kAnimParameter, tuning.animParam);
    if (tuning.speedFactor > 0) e.animator->SetFloat(kSpeedFactorParameter, tuning.speedFactor);
  }
  // Every life of a pooled gunner runs at the factor: the kind's speed was set afresh before this.
  if (tuning.speedFactor > 0) e.move_speed = e.GetMoveSpeed() * tuning.speedFactor;
  Player* player = GameState::player.get();
  HudView* hud = player != nullptr ? player->hud_view() : nullptr;
  if (hud != nullptr && hud->HasMinimap()) {
    // The old target goes first, so an enemy that is set up again does not end with two icons.
    if (e.minimap_target) hud->RemoveMinimapTarget(e.minimap_target);
    e.minimap_target = hud->AddMinimapTarget(kMinimapIcon, e.root ? e.root : e.transform());
  }
}

void GunnerBehaviour::Tick(Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  // Runs once per object, as Init leaves the flag alone; a size changed later has no effect. A
  // size of 5 makes the box 10 wide and deep, keeps its height and sets both ranges to 5.
  if (!initialised) {
    initialised = true;
    if (tuning.size > 0 && attackBox) {
      const engine::Vector3 s = attackBox->local_scale();
      attackBox->set_local_scale({2 * tuning.size, s.y, 2 * tuning.size});
      attackRange = castDistance = tuning.size;
    }
  }
  switch (state) {
    case GunnerState::Chase:
      // False means the chase goes on. On true the agent is stopped before the attack starts, and
      // it stays so until the recovery ends.
      if (!ChasePlayer(enemy, attackBox, attackRange, castDistance, dt, chaseState, 0.0f)) return;
      melee_kit::StopAgent(e, true);
      if (e.animator) e.animator->SetTrigger(kAttackTrigger);
      state = GunnerState::Attack;
      return;
    // No timer here: the state only turns the gunner, and that turning aims the shot, since Fire
    // shoots along the body's forward direction.
    case GunnerState::Attack:
      RotateTowardsPlayer(e, dt, 120.0f, 0.0f);
      return;
    case GunnerState::Recover:
      stateTimer -= dt;
      if (stateTimer > 0) return;
      // Undoes the stop made on entering the attack; without it the gunner would chase without
      // walking.
      melee_kit::ResumeAgent(e);
      state = GunnerState::Chase;
      if (e.animator) e.animator->SetTrigger(kRunTrigger);
      return;
  }
}

// The flash shows even when no shot follows, for want of a manager, an owner or a pooled
// projectile.
void GunnerBehaviour::Fire() {
  if (muzzleFlash) muzzleFlash->SetActive(true);
  EnemyManager* manager = GameState::enemy_manager.get();
  if (manager == nullptr || !owner) return;
  const Ref<EnemyProjectile> pooled = manager->GetPooledProjectile(kProjectilePool);
  if (!pooled) return;
  const engine::Transform& body = melee_kit::BodyOf(*owner);
  engine::Transform& t = *pooled->transform();
  t.set_position(muzzle ? muzzle->position() : body.position());
  pooled->SetOwner(owner);
  t.set_rotation(engine::Quaternion::LookRotation(body.forward()));
  // Called by hand once position, owner and rotation are set, so the projectile starts with this
  // shot's values and not those of its last use.
  pooled->OnEnable();
  if (fireAudio) {
    fireAudio->set_pitch(engine::Random::Range(0.9f, 1.1f));
    fireAudio->Play();
  }
  // A pooled projectile of another type keeps its own colours and still gets the speed below.
  if (const Ref<ColoredEnemyProjectile> coloured = pooled.As<ColoredEnemyProjectile>()) {
    coloured->SetColors(projectileGradient, projectileLightColor);
  }
  pooled->speed = tuning.projectileSpeed > 0 ? tuning.projectileSpeed : kDefaultProjectileSpeed;
}

// The way out of the attack: Tick counts stateTimer down from recoverTime and then resumes the
// chase.
void GunnerBehaviour::BeginRecover() {
  stateTimer = recoverTime;
  state = GunnerState::Recover;
}

void GunnerBehaviour::HideMuzzleFlash() {
  if (muzzleFlash) muzzleFlash->SetActive(false);
}

void GunnerBehaviour::PlayVoice() { melee_kit::PlayRandomPitch(voiceAudio, voiceClips, -1, 0.8f, 1.0f); }

// Meant for one call per rider, as each call adds an entry to live_enemies.
void GunnerBehaviour::ActivateRider() {
  EnemyManager* manager = GameState::enemy_manager.get();
  if (!rider || manager == nullptr) return;
  manager->live_enemies.push_back(rider);
  rider->Initialize(rider->kind_id, -1.0f);
}

// In other modes, or without a game manager, the damage stays as it was loaded.
void ColoredEnemyProjectile::Awake() {
  if (const GameManager* gm = GameState::game_manager.get()) {
    const int mode = static_cast<int>(gm->mode);
    if (mode == kStrongModeKind) damage = 40.0f;
    else if (mode == kWeakModeKind) damage = 15.0f;
  }
  EnemyProjectile::Awake();
}

void ColoredEnemyProjectile::SetColors(const engine::MinMaxGradient& gradient, engine::Color light) {
  for (const Ref<engine::ParticleSystem>& p : particleSystems) {
    if (p) p->color_over_lifetime().set_color(gradient);
  }
  if (glowLight) glowLight->set_color(light);
  // Drops the points left from the previous flight, so no streak is drawn from there to the
  // muzzle.
  if (trail) trail->Clear();
}

// Can be called again after Start; new colours then replace the old ones.
void RandomParticleColor::Apply() {
  for (const Ref<engine::ParticleSystem>& p : particleSystems) {
    if (p) p->color_over_lifetime().set_color(GameUtils::RandomPresetColor());
  }
}

}  // namespace game
