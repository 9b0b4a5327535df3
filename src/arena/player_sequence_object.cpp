/*
 * Takes the player over at the end of a corridor and carries him out by a fixed offset. The
 * trigger callbacks show a prompt or, once armed, call RunSequenceStep, which locks the player,
 * parks the enemies and loads the two countdowns. Update then waits out the start delay, moves
 * player and carrier along the same offset and hands over to Finish, which removes the component.
 * The triggers act while running is false, Update while it is true.
 */
#include "src/arena/player_sequence_object.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "src/arena/fog_settings.h"
#include "src/arena/game_manager.h"
#include "src/arena/ordered_child_list.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"

namespace game {

namespace {

bool IsPlayer(const engine::Ref<engine::Collider>& other) {
  return other && other->CompareTag(EnemyManager::kPlayerTag);
}

// Reads the physics body when there is one. PlaceBody makes the same choice, so the start point
// and the carried positions refer to the same thing.
engine::Vector3 BodyPosition(const Player& p) { return p.body ? p.body->position() : p.transform()->position(); }

void PlaceBody(Player& p, engine::Vector3 at) {
  if (p.body) p.body->set_position(at);
  else p.transform()->set_position(at);
}

void Play(std::string_view name) {
  if (SoundPlayer* s = GameState::sound_player.get()) s->PlaySound(name, 0, 1.0f);
}

}  // namespace

void PlayerSequenceObject::Awake() { GameState::sequence_object = engine::Ref<engine::Behaviour>(this); }

void PlayerSequenceObject::ShowPrompt(bool shown) {
  if (Player* p = GameState::player.get())
    if (HudView* hud = p->hud_view()) hud->SetInteractPromptShown(shown);
}

void PlayerSequenceObject::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (running || !IsPlayer(other)) return;
  if (!armed) {
    ShowPrompt(true);
    return;
  }
  RunSequenceStep();
  if (Player* p = GameState::player.get()) p->countdown_paused = true;
}

void PlayerSequenceObject::OnTriggerStay(engine::Ref<engine::Collider> other) {
  // An exit armed while the player already stands in it starts without his stepping out and in.
  if (running || !armed || !IsPlayer(other)) return;
  // The prompt may still be up from an entry made before arming. Once running is set,
  // OnTriggerExit returns early and would leave it on screen.
  ShowPrompt(false);
  RunSequenceStep();
}

void PlayerSequenceObject::OnTriggerExit(engine::Ref<engine::Collider> other) {
  if (running || !IsPlayer(other)) return;
  ShowPrompt(false);
}

// Also listed in the message table, and a call by name tests neither the armed flag nor the
// collider. The guard on running keeps a second call from restarting the delays.
void PlayerSequenceObject::RunSequenceStep() {
  if (running) return;
  Player* p = GameState::player.get();
  // Leaving before running is set means that a later touch can still start the sequence.
  if (p == nullptr) return;
  p->boundary_push = false;
  p->BroadcastSequenceStep();
  p->alive = false;  // no healing from here on
  p->DisablePassiveCharge();
  // The push time goes in as its reciprocal: 0.5 s gives 2.
  if (push_target) p->StartForcedMove(push_target->position(), 1.0f / kPushSeconds);
  // The view turns to the exit while he is pushed into it; the push itself is the forced move.
  if (knockback_source) p->StartLookAt(knockback_source->position(), kLookTurnSpeed, kLookSeconds, true);
  p->TriggerCameraShake(p->default_shake, true);
  if (carrier_marker) carrier_marker->SetActive(true);
  // The pursuers (kind 0 is no enemy's) stand still while the player is carried out.
  if (EnemyManager* em = GameState::enemy_manager.get())
    for (const engine::Ref<Enemy>& e : em->live_enemies)
      if (e && e->kind_id != kEnemyNoKind) e->is_inactive = true;
  if (hide_on_start) hide_on_start->SetActive(false);
  running = true;
  p->boundary_push = false;
  p->weapons_held = p->movement_locked = p->ability_locked = true;
  delay_left = start_delay;
  fog_left = fog_delay;
  // The carrier's course is fixed now; the player's waits until the delay has run out.
  if (carrier) carrier_start = carrier->position();
  carrier_target = carrier_start + travel_offset;
  if (carrier_marker) carrier_marker->transform()->set_position(carrier_target);
  if (corridor) corridor->front_z = BodyPosition(*p).z;
}

void PlayerSequenceObject::Update() {
  if (!running) return;
  Player* p = GameState::player.get();
  if (p == nullptr) return;
  const float dt = engine::Time::delta_time();
  // The fog counts from the start of the sequence, through the start delay too: its change comes
  // 3.5 s after the start, within the carried move.
  if (fog_left > 0) {
    fog_left -= dt;
    if (fog_left <= 0 && fog_settings) fog_settings->Apply();
  }
  if (delay_left > 0) {
    delay_left -= dt;
    if (delay_left <= 0) {
      // Measured here and not at the start, because the forced move may have shifted him during
      // the delay; an earlier reading would make him jump back on the first carried frame.
      player_start = BodyPosition(*p);
      player_target = player_start + travel_offset;
    }
    return;
  }
  if (progress <= 0) {
    Play(kCarrySoundA);
    Play(kCarrySoundB);
  }
  // With a duration of 3 s, a frame of 0.03 s adds 0.01. A duration of zero or less completes the
  // move in one frame.
  progress += move_duration > 0 ? dt / move_duration : 1.0f;
  // The last step can overshoot 1; the clamp sets player and carrier down on their targets.
  const float t = std::clamp(progress, 0.0f, 1.0f);
  PlaceBody(*p, player_start + (player_target - player_start) * t);
  if (carrier) carrier->set_position(carrier_start + (carrier_target - carrier_start) * t);
  // The reveal time counts in seconds of the move, so 1 s of 3 s becomes a progress of about 0.33.
  // The test of the duration also prevents a division by zero.
  if (!skip_reveal && reveal_object && move_duration > 0 && progress >= reveal_time / move_duration)
    reveal_object->SetActive(true);
  if (progress >= 1) Finish();
}

void PlayerSequenceObject::Finish() {
  running = false;
  if (OrderedChildList* list = GameState::spawn_point_list.get()) {
    engine::Transform* holder = list->transform().get();
    // The last child stays active: of five children the first four are switched off, and with one
    // or none nothing changes.
    for (int i = 0; i + 1 < holder->child_count(); ++i) holder->GetChild(i)->game_object()->SetActive(false);
  }
  if (Player* p = GameState::player.get()) {
    p->TriggerCameraShake(p->default_shake, true);
    p->sequence_end_value = kSequenceEndValue;
    p->ResetWeaponSequences();
  }
  // The runner-objective modes end where their corridor does: carried out, the level is won.
  if (GameManager* gm = GameState::game_manager.get(); gm != nullptr && gm->IsModeFiveOrEight()) gm->BeginVictory();
  engine::Object::Destroy(engine::Ref<engine::Object>(this));
}

ENGINE_COMPONENT(PlayerSequenceObject);
ENGINE_COMPONENT(SequenceGate);

const engine::FieldTable<PlayerSequenceObject> PlayerSequenceObject::fields{
    {"skip_reveal", &PlayerSequenceObject::skip_reveal},
    {"hide_on_start", &PlayerSequenceObject::hide_on_start},
    {"fog_settings", &PlayerSequenceObject::fog_settings},
    {"push_target", &PlayerSequenceObject::push_target},
    {"knockback_source", &PlayerSequenceObject::knockback_source},
    {"start_delay", &PlayerSequenceObject::start_delay},
    {"move_duration", &PlayerSequenceObject::move_duration},
    {"reveal_time", &PlayerSequenceObject::reveal_time},
    {"fog_delay", &PlayerSequenceObject::fog_delay},
    {"travel_offset", &PlayerSequenceObject::travel_offset},
    {"carrier", &PlayerSequenceObject::carrier},
    {"reveal_object", &PlayerSequenceObject::reveal_object},
    {"carrier_marker", &PlayerSequenceObject::carrier_marker},
    {"corridor", &PlayerSequenceObject::corridor},
    {"armed", &PlayerSequenceObject::armed}};

const engine::MessageTable<PlayerSequenceObject> PlayerSequenceObject::messages{
    {"MarkTriggered", &PlayerSequenceObject::MarkTriggered}, {"RunSequenceStep", &PlayerSequenceObject::RunSequenceStep}};

const engine::FieldTable<SequenceGate> SequenceGate::fields{{"armed", &SequenceGate::armed},
                                                            {"blocked", &SequenceGate::blocked}};

}  // namespace game
