/*
 * Takes a gate through a one-way sequence held in flags: the structure's check_stages marks it
 * opened, closed marks it shut again, entered marks the player taken over and started marks
 * control handed back. Update handles the opening, the closing and the pull, while the trigger
 * callbacks take the player over and release him. The steps after the opening depend on the
 * structure's destroyed flag, which the cart's arrival also sets.
 */
#include "src/arena/boss_gate.h"


#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/arena/game_manager.h"
#include "src/arena/rail_cart.h"
#include "src/arena/staged_structure.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/boss_encounter_view.h"
#include "src/scene/hud_notices.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<BossGate> BossGate::fields{
    {"look_point", &BossGate::look_point}, {"boss", &BossGate::boss}, {"door_animator", &BossGate::door_animator},
    {"gate_object", &BossGate::gate_object}, {"structure", &BossGate::structure}};
ENGINE_COMPONENT(BossGate);

namespace {

void PlayGateSound() {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(BossGate::kGateSound, 0, 1.0f);
}

bool IsPlayer(const engine::Ref<engine::Collider>& other) {
  return other && other->game_object()->CompareTag(EnemyManager::kPlayerTag);
}

}  // namespace

// Without a structure this is false, so the gate neither closes by itself nor takes the player
// over.
bool BossGate::StructureDestroyed() const { return structure && structure->destroyed; }

void BossGate::Start() {
  player = GameState::player;
  if (look_point) pull_target = {look_point->position().x, 0.0f, look_point->position().z};
  if (door_animator) door_animator->SetTrigger(kRestTrigger);
  // The structure waits for the gate before it takes damage stages.
  if (structure) structure->check_stages = false;
}

void BossGate::Update() {
  Player* p = player.get();
  if (p == nullptr) return;
  if (entered && !started) {
    // Issued every frame until control is handed back.
    p->StartForcedMove(pull_target, kPullRate);
    if (look_point) p->StartLookAt(look_point->position(), kLookTurnSpeed, kLookSeconds, true);
  }
  if (!entered && structure && !structure->check_stages) {
    const EnemyManager* enemies = GameState::enemy_manager.get();
    // The distances are compared squared: 400 stands for 20 units, and a player 12 and 16 units
    // away on two axes gives 144 + 256 = 400, which already counts as far.
    if ((p->transform()->position() - transform()->position()).sqr_magnitude() >= kNoticeDistanceSq) {
      HudNotices::world_notice_hidden.Invoke();
    } else if (enemies != nullptr && enemies->alive_count > 0) {
      HudNotices::world_notice_shown.Invoke(kClearEnemiesText);
    } else {
      if (door_animator) door_animator->SetTrigger(kOpenTrigger);
      // Setting this also ends the branch, so the notice and the open trigger are not repeated.
      structure->check_stages = true;
      PlayGateSound();
      HudNotices::world_notice_hidden.Invoke();
    }
  }
  if (StructureDestroyed() && !closed) {
    Close();
    closed = true;
  }
}

void BossGate::TakeOver(const engine::Ref<engine::Collider>& other) {
  Player* p = player.get();
  if (!StructureDestroyed() || entered || !IsPlayer(other) || p == nullptr) return;
  p->SetControlLocks(true);
  if (HudView* hud = p->hud_view()) hud->HideHudGroup();
  entered = true;
}

void BossGate::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  TakeOver(other);
  if (!other || !other->game_object()->CompareTag(RailCart::kCartTag)) return;
  if (GameManager* manager = GameState::game_manager.get()) manager->cart_speed = 0.0f;
  // With the structure still standing this is skipped, and the flag set below lets a later Update
  // close the gate instead.
  if (StructureDestroyed() && !closed) {
    Close();
    closed = true;
  }
  // The cart's arrival ends the structure's part as its destruction would.
  if (structure) structure->destroyed = true;
}

// The structure may fall while the player already stands in the volume, when no new enter event
// comes.
void BossGate::OnTriggerStay(engine::Ref<engine::Collider> other) { TakeOver(other); }

void BossGate::OnTriggerExit(engine::Ref<engine::Collider> other) {
  Player* p = player.get();
  if (!StructureDestroyed() || started || !IsPlayer(other) || p == nullptr) return;
  // Stops Update from issuing the forced move and the look again, which would work against the two
  // clears below.
  started = true;
  p->SetControlLocks(false);
  if (HudView* hud = p->hud_view()) hud->ShowHudGroup();
  if (boss) boss->ShowBossBar();
  ShowGateObject();
  p->ClearForcedMoveFlag();
  p->ClearLookAt();
}

void BossGate::Close() {
  if (gate_object) gate_object->game_object()->SetActive(false);
  if (door_animator) {
    door_animator->SetTrigger(kCloseTrigger);
    door_animator->ResetTrigger(kResetTrigger);
  }
  PlayGateSound();
}

void BossGate::ShowGateObject() {
  if (gate_object) gate_object->game_object()->SetActive(true);
  if (door_animator) door_animator->SetTrigger(kRestTrigger);
  PlayGateSound();
}

}  // namespace game
