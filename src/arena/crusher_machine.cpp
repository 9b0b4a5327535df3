/*
 * Steps a state machine once per frame that carries the weight between its two rest points. Update
 * refreshes the console marker, works out whether the player may act, then runs the current
 * state's case. Operate begins the moves the player asks for, Move advances every moving state,
 * and CheckCrushZone turns a drop into a rebound or ends the wait above a boss. All moves share
 * the progress t, so it must be set on entering a state that calls Move.
 */
#include "src/arena/crusher_machine.h"

#include <algorithm>
#include <span>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/arena/level_object_tally.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player_input_state.h"
#include "src/scene/player_screens.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<CrusherMachine> CrusherMachine::fields{
    {"crush_point", &CrusherMachine::crush_point},   {"raised_point", &CrusherMachine::raised_point},
    {"weight", &CrusherMachine::weight},             {"crush_zone", &CrusherMachine::crush_zone},
    {"landed_object", &CrusherMachine::landed_object}, {"aim_target", &CrusherMachine::aim_target},
    {"cooldown", &CrusherMachine::cooldown},         {"marker_prefab", &CrusherMachine::marker_prefab},
    {"console", &CrusherMachine::console},           {"audio", &CrusherMachine::audio},
    {"raise_clip", &CrusherMachine::raise_clip},     {"drop_clip", &CrusherMachine::drop_clip}};
ENGINE_COMPONENT(CrusherMachine);

void CrusherMachine::Start() {
  marker.Create(marker_prefab);
  if (aim_target) aim_target->game_object()->SetActive(true);
  if (raised_point) drop_start = raised_point->position();
}

// Both player operations pass through here. The renewed drop after a rebound does not, so it
// restarts no cooldown, plays no clip and adds nothing to uses_total.
void CrusherMachine::Operate(State next, const Ref<engine::AudioClip>& clip) {
  state = next;
  t = 0;
  cooldown_timer = cooldown;
  ++uses_total;
  if (audio) {
    audio->set_pitch(engine::Random::Range(0.95f, 1.05f));
    audio->PlayOneShot(clip);
  }
}

void CrusherMachine::Land() {
  if (!landed_object) return;
  if (weight) landed_object->transform()->set_position(weight->position());
  landed_object->game_object()->SetActive(true);
}

bool CrusherMachine::Move(Vector3 from, Vector3 to) {
  // Progress counts seconds, so a full move lasts one second of game time; at t = 0.9 a frame of
  // 0.2 s stops at 1.0, which ends the move.
  t = std::min(t + engine::Time::delta_time(), 1.0f);
  if (weight) weight->set_position(Vector3::Lerp(from, to, std::clamp(GameUtils::EaseOutBounce(t), 0.0f, 1.0f)));
  return t >= 1.0f;
}

void CrusherMachine::Update() {
  marker.Refresh(cooldown_timer, cooldown);
  LevelPoints* points = GameState::level_points.get();
  const PlayerScreens* player = CurrentPlayerScreens();
  TargetMarkerSettings settings{TargetCheckMode::LookAtMasked, {0, 0}, kReach};
  const bool cooled = cooldown_timer <= 0;
  const bool seen = points != nullptr && points->UpdateTargetMarker(console, marker.marker, state == kDown ? kPromptRaise : kPromptDrop,
                                                                    aim_target, settings, cooled);
  const bool ready = seen && cooled;
  if (ready) marker.ShowReady();
  const bool interact = player != nullptr && player->input && player->input->interact_held;
  if (!crush_point || !raised_point) return;
  switch (state) {
    case kDown:
      if (ready && interact) Operate(kRaising, raise_clip);
      break;
    case kRaising:
      if (Move(crush_point->position(), raised_point->position())) {
        state = kUp;
        if (landed_object) landed_object->game_object()->SetActive(false);
      }
      break;
    case kUp:
      if (ready && interact) {
        Operate(kDropping, drop_clip);
        drop_start = raised_point->position();
      }
      break;
    case kDropping:
      if (Move(drop_start, crush_point->position())) {
        state = kDown;
        Land();
      }
      // Tested after the landing, so a boss in the box on the landing frame still replaces kDown
      // with kRebounding.
      if (CheckCrushZone(true)) {
        state = kRebounding;
        t = kReboundStart;
        // Held fixed because Move rewrites the weight's position each frame; interpolating from
        // the live position would compound the steps.
        if (weight) contact_point = weight->position();
        Land();
      }
      break;
    case kRebounding:
      if (Move(contact_point, raised_point->position())) state = kWaiting;
      break;
    case kWaiting:
      // Passing false spares ordinary enemies while the weight is held; only a boss makes the call
      // return true.
      if (!CheckCrushZone(false)) {
        state = kDropping;
        t = 0;
        if (weight) drop_start = weight->position();
      }
      break;
    default:
      break;
  }
}

bool CrusherMachine::CheckCrushZone(bool kill) {
  if (!crush_zone) return false;
  // The identity rotation keeps the box aligned to the world axes however crush_zone is turned; a
  // local scale of 4 gives a half-extent of 2. One call looks at no more than kCrushBuffer
  // colliders.
  const int found = engine::Physics::OverlapBoxNonAlloc(crush_zone->position(), crush_zone->local_scale() * 0.5f,
                                                        std::span<Ref<engine::Collider>>(overlap_),
                                                        engine::Quaternion::identity(), EnemyManager::enemy_hit_mask());
  for (int i = 0; i < found; ++i) {
    const Ref<engine::Collider>& c = overlap_[static_cast<std::size_t>(i)];
    const Ref<EnemyHitbox> hitbox = c ? c->GetComponent<EnemyHitbox>() : Ref<EnemyHitbox>{};
    Enemy* enemy = hitbox ? hitbox->owner.get() : nullptr;
    if (enemy == nullptr) continue;
    // A boss ends the scan at once: ordinary enemies earlier in the buffer have already been
    // handled, later ones are not reached in this call.
    if (enemy->IsBoss()) return true;
    if (kill && enemy->is_alive) LevelObjectTally::OnEnemy("CrusherMachine", *enemy, [enemy] { enemy->Die({}, 0, {}, false, false); });
  }
  return false;
}

}  // namespace game
