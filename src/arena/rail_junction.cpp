/*
 * Settles a rail junction's route once and passes it on to the gates, the signs and the cart.
 * Update lets guard deaths steer choose_right and closes the junction when a structure falls,
 * while OnTriggerEnter closes it with a random side if a cart comes first. Both paths go through
 * Close, which reads choose_right, so the side must be settled before the call. The decided flag
 * then keeps either path from closing it again.
 */
#include "src/arena/rail_junction.h"

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "src/arena/rail_cart.h"
#include "src/arena/staged_structure.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<RailJunction> RailJunction::fields{
    {"guard_left", &RailJunction::guard_left},       {"guard_right", &RailJunction::guard_right},
    {"gate_left", &RailJunction::gate_left},         {"gate_right", &RailJunction::gate_right},
    {"branch_right", &RailJunction::branch_right},   {"branch_left", &RailJunction::branch_left},
    {"sign_left", &RailJunction::sign_left},         {"sign_right", &RailJunction::sign_right},
    {"blocker_left", &RailJunction::blocker_left},   {"blocker_right", &RailJunction::blocker_right},
    {"structure_left", &RailJunction::structure_left}, {"structure_right", &RailJunction::structure_right}};
ENGINE_COMPONENT(RailJunction);

namespace {

void Hide(engine::GameObject* o) {
  if (o != nullptr) o->SetActive(false);
}

// Hides the two visible parts and leaves the structure's own object as it is.
void HideStructureBody(const engine::Ref<StagedStructure>& s) {
  if (!s) return;
  if (s->body) Hide(s->body->game_object().get());
  if (s->final_piece) Hide(s->final_piece->game_object().get());
}

}  // namespace

void RailJunction::Close() {
  if (guard_left) Hide(guard_left->game_object().get());
  if (guard_right) Hide(guard_right->game_object().get());
  HideStructureBody(structure_left);
  HideStructureBody(structure_right);
  const auto& blocker = choose_right ? blocker_right : blocker_left;
  const auto& opened = choose_right ? gate_right : gate_left;
  const auto& shut = choose_right ? gate_left : gate_right;
  // Only the chosen side's sign is hidden; the other keeps its state.
  const auto& sign = choose_right ? sign_right : sign_left;
  if (blocker) Hide(blocker->game_object().get());
  if (opened) opened->SetTrigger(kOpenTrigger);
  if (shut) shut->SetTrigger(kShutTrigger);
  if (sign) Hide(sign.get());
}

// Marks both sides, so the structure on the route not taken counts as destroyed too.
void RailJunction::MarkStructuresDestroyed() {
  if (structure_left) structure_left->destroyed = true;
  if (structure_right) structure_right->destroyed = true;
}

void RailJunction::Update() {
  // A guard's death chooses the side until the junction closes; both dead, right wins. After the
  // close the choice is kept, so a cart that comes later gets the route whose gate opened.
  if (!decided) {
    // Guards are read before the structures, so a guard and a structure lost in the same frame
    // still give that guard's route. If no guard has died, choose_right keeps its initial false
    // and the left route opens.
    if (guard_left && guard_left->health <= 0.0f) choose_right = false;
    if (guard_right && guard_right->health <= 0.0f) choose_right = true;
  }
  const bool structure_down = (structure_left && structure_left->destroyed) || (structure_right && structure_right->destroyed);
  if (structure_down && !decided) {
    Close();
    decided = true;
    MarkStructuresDestroyed();
  }
  const bool signs_shown = sign_left && sign_right && sign_left->active_self() && sign_right->active_self();
  // Without the decided test, a player near a closed junction would bring back the sign that Close
  // hid.
  if (signs_shown || decided) return;
  const Player* player = GameState::player.get();
  // The limit of 2500 is a squared distance, so the signs appear within 50 units.
  if (player == nullptr || (player->transform()->position() - transform()->position()).sqr_magnitude() > kSignDistanceSq)
    return;
  if (sign_left) sign_left->SetActive(true);
  if (sign_right) sign_right->SetActive(true);
}

void RailJunction::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other) return;
  if (other->game_object()->CompareTag(RailCart::kCartTag)) {
    const engine::Ref<RailCart> cart = other->GetComponent<RailCart>();
    if (cart) cart->turn_requested = true;
    if (!decided) {
      // The upper bound is excluded, so the draw is 0 or 1 and both routes are equally likely.
      choose_right = engine::Random::Range(0, 2) == 1;
      Close();
      // The cart's choice closes the junction as a structure's would: a guard dying later must
      // not open the other gate.
      decided = true;
      HudNotices::level_notice_hidden.Invoke();
      MarkStructuresDestroyed();
    }
    if (cart) {
      // Written for a junction closed earlier as well, so each arriving cart gets its turn data.
      // The cart reads it in its own Update, after this callback has set both values: +60 degrees
      // for right, -60 for left.
      cart->branch_point = choose_right ? branch_right : branch_left;
      cart->turn_angle = choose_right ? kBranchAngle : -kBranchAngle;
    }
  }
  // The transform's parent stands for the section.
  if (other->game_object()->CompareTag(EnemyManager::kPlayerTag)) RememberSection(transform()->parent());
}

void RailJunction::RememberSection(engine::Ref<engine::Transform> section) {
  if (Player* player = GameState::player.get()) player->RegisterTrackPoint(section);
}

}  // namespace game
