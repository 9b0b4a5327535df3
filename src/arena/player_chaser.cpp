/*
 * Moves an enemy straight at the player, deals catch damage within reach and removes itself when
 * its body dies or victory counts down. Start ties the enemy body to this transform and stores the
 * minimap target that Update later removes; without a body both do nothing.
 */
#include "src/arena/player_chaser.h"


#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"

namespace game {

namespace {

void Play(std::string_view name) {
  if (SoundPlayer* s = GameState::sound_player.get()) s->PlaySound(name, 0, 1.0f);
}

HudView* Hud() {
  Player* p = GameState::player.get();
  return p != nullptr ? p->hud_view() : nullptr;
}

}  // namespace

void PlayerChaser::Start() {
  if (!body) return;
  body->root = transform();
  Play(kStartSound);
  if (HudView* hud = Hud()) body->minimap_target = hud->AddMinimapTarget(kMinimapIcon, transform());
}

void PlayerChaser::Update() {
  Player* p = GameState::player.get();
  if (p == nullptr || !body || engine::Time::time_scale() == 0 || p->exit_sequence) return;
  const float dt = engine::Time::delta_time();
  const engine::Vector3 target = p->body ? p->body->position() : p->transform()->position();
  const engine::Vector3 d = (target - transform()->position()).normalized();
  transform()->set_position(transform()->position() + d * (speed * dt));
  // At the player's exact position the direction is zero and gives no heading, so the old one is
  // kept.
  if (d.sqr_magnitude() > 0) transform()->set_forward(d);
  const GameManagerView* gm = GameManagerView::Current();
  if (body->health <= 0 || (gm != nullptr && gm->victory_countdown > 0)) {
    Play(kLeaveSound);
    if (HudView* hud = Hud()) hud->RemoveMinimapTarget(body->minimap_target);
    engine::Object::Destroy(game_object());
    // Gone is gone: a chaser that has left catches no one in the frame it leaves.
    return;
  }
  // Measured after this frame's move, in squared units: 8 * 8 = 64 saves a square root.
  if ((target - transform()->position()).sqr_magnitude() <= kReach * kReach) {
    PlayerHit hit;
    hit.amount = kCatchDamage;
    hit.attacker = body;
    p->TakeDamage(hit);
  }
  speed_timer += dt;
  // The remainder carries over: a timer of 31 adds one step and leaves 1. The loop also catches up
  // when one frame spans several steps.
  while (speed_timer >= kSpeedStepSeconds) {
    speed_timer -= kSpeedStepSeconds;
    speed += kSpeedStep;
  }
}

ENGINE_COMPONENT(PlayerChaser);

const engine::FieldTable<PlayerChaser> PlayerChaser::fields{
    {"body", &PlayerChaser::body}, {"speed", &PlayerChaser::speed}, {"speed_timer", &PlayerChaser::speed_timer}};

}  // namespace game
