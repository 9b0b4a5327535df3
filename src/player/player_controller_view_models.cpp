// The weapon view models: where the five view-model slots sit for the stored view options, the hand
// rigs' spread and offset, which hand weapons are drawn in the hand-display modes and where they
// fire from, and the hand lights.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "src/core/game_state.h"
#include "src/player/player_controller.h"
#include "src/player/player_options.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_recoil.h"

namespace game {

namespace {

// A negative group turns into a huge size_t, so the one range test covers both ends. A slot that
// is missing or unset comes back as null, which SetLocalYZ accepts and ArrangeWeaponModelsA tests
// for.
engine::Transform* SlotOf(const PlayerController& p, int group) {
  const auto i = static_cast<size_t>(group);
  return i < p.model_mounts.size() && p.model_mounts[i] ? p.model_mounts[i]->transform().get() : nullptr;
}

// The recoil list may be shorter than two entries, so callers have to expect null.
WeaponRecoil* HandRig(const PlayerController& p, int hand) {
  const auto i = static_cast<size_t>(hand);
  return i < p.recoils.size() ? p.recoils[i].get() : nullptr;
}

// The depth factor of the field-of-view option: 0 at 50.
float DepthFactor() { return (static_cast<float>(PlayerOptions::ViewModelDepth()) - 50.0f) / 50.0f; }

// The hand's fill: equipped count over capacity (1 weapon counted in the single-weapon modes).
float HandFill(const PlayerController& p, int hand, bool count_one) {
  // The index is used unchecked, so the hand must be 0 or 1. Three weapons in a group of six give
  // 0.5, and a group without capacity gives 0 instead of dividing by zero.
  const auto i = static_cast<size_t>(hand);
  const int capacity = p.group_capacity[i];
  if (capacity <= 0) return 0.0f;
  const int n = count_one ? 1 : p.group_count[i];
  return static_cast<float>(n) / static_cast<float>(capacity);
}

// Reads the position first so that x keeps the value it already has.
void SetLocalYZ(engine::Transform* t, float y, float z) {
  if (t == nullptr) return;
  engine::Vector3 v = t->local_position();
  v.y = y;
  v.z = z;
  t->set_local_position(v);
}

// Only the first child is switched; the object itself and its other children keep their state.
void ShowFirstChild(engine::GameObject* object, bool on) {
  if (object == nullptr || object->transform()->child_count() == 0) return;
  object->transform()->GetChild(0)->game_object()->SetActive(on);
}

// The slot is checked but the group is not, so callers must pass a valid group.
engine::GameObject* SlotMarker(const PlayerController& p, int group, int slot) {
  const auto& markers = p.slot_visuals[static_cast<size_t>(group)].game_objects;
  return slot >= 0 && slot < static_cast<int>(markers.size()) ? markers[static_cast<size_t>(slot)].get() : nullptr;
}

// The slot must lie below both the group count and the row length, so an entry past the count is
// not returned even if it holds a weapon. The result can still be null for an empty entry.
WeaponBase* WeaponAt(const PlayerController& p, int group, int slot) {
  const auto& row = p.weapons[static_cast<size_t>(group)];
  if (slot < 0 || slot >= static_cast<int>(row.size()) || slot >= p.group_count[static_cast<size_t>(group)]) {
    return nullptr;
  }
  return row[static_cast<size_t>(slot)].get();
}

}  // namespace

// Each part computes positions afresh from the stored options and fills, so repeated calls do not
// add up.
void PlayerController::ArrangeWeaponModels() {
  ArrangeWeaponModelsC();
  ArrangeWeaponModelsA();
  ArrangeWeaponModelsB();
}

// Places the group 4 slot in depth and the two hand transforms sideways. A depth option of 50
// gives z 1.2, and 100 gives 0.344.
void PlayerController::ArrangeWeaponModelsA() {
  const float f = DepthFactor();
  if (engine::Transform* slot = SlotOf(*this, 4)) {
    engine::Vector3 v = slot->local_position();
    v.z = f * -0.856f + 1.2f;
    slot->set_local_position(v);
  }
  // Full spread (1) gives 0.214 and zero spread gives 1.75; the first hand takes the negative
  // value, so the hands stay mirrored.
  const float x = (1.0f - PlayerOptions::HandSpread()) * 1.536f + 0.214f;
  for (int hand = 0; hand < 2; ++hand) {
    engine::Transform* t = hand_transforms[static_cast<size_t>(hand)].get();
    if (t == nullptr) continue;
    engine::Vector3 v = t->local_position();
    v.x = hand == 0 ? -x : x;
    t->set_local_position(v);
  }
}

// Depends on the group counts as well as the options, which is why UpdateHandOffsets runs it again
// when a hand gains or loses a weapon.
void PlayerController::ArrangeWeaponModelsB() {
  const float f = DepthFactor();
  const float h = PlayerOptions::HandHeight();
  const bool single = PlayerOptions::HandMode() != 0;
  for (int hand = 0; hand < 2; ++hand) {
    // An emptier hand sits higher, by up to 0.15. At height 1 a full hand is at -0.4 and a
    // half-full one at -0.325.
    const float y = (1.0f - h) * -1.1f - 0.4f + (1.0f - HandFill(*this, hand, single)) * 0.15f;
    SetLocalYZ(SlotOf(*this, hand), y, f * -0.826f + 1.04f);
  }
}

// Groups 2 and 3 get the same height and depth: at height 1 and depth 50, y is 0.78 and z is 2.05.
void PlayerController::ArrangeWeaponModelsC() {
  const float f = DepthFactor();
  const float y = (1.0f - PlayerOptions::SecondPairHeight()) * 0.97f + 0.78f;
  for (int group = 2; group <= 3; ++group) SetLocalYZ(SlotOf(*this, group), y, f * -1.25f + 2.05f);
}

// Must run after the group counts change, since both the rest offsets and the slot heights are
// derived from them.
void PlayerController::UpdateHandOffsets() {
  const bool all_shown = PlayerOptions::HandMode() == 0;
  for (int hand = 0; hand < 2; ++hand) {
    WeaponRecoil* rig = HandRig(*this, hand);
    if (rig == nullptr) continue;
    const bool spread = all_shown && group_count[static_cast<size_t>(hand)] > 1;
    // Half a hand gives 0.025 and a full one 0.05. A lone weapon, or a mode that does not show
    // them all, goes back to 0.
    rig->rest_position.x = spread ? HandFill(*this, hand, false) * 0.05f : 0.0f;
  }
  ArrangeWeaponModelsB();
  // Exactly one weapon in group 4 lowers both rigs; none or two puts them back to 0.
  const float offset = group_count[4] == 1 ? -0.03f : 0.0f;
  for (int hand = 0; hand < 2; ++hand) {
    if (WeaponRecoil* rig = HandRig(*this, hand)) rig->rest_position.y = offset;
  }
}

// Each further weapon in a hand takes 0.22 off the intensity of all lights in that hand: one
// weapon gives 1.0, three give 0.56. The hands are computed separately.
void PlayerController::DimWeaponLights() {
  for (int hand = 0; hand < 2; ++hand) {
    const int n = group_count[static_cast<size_t>(hand)];
    const float intensity = 1.0f - static_cast<float>(n - 1) * 0.22f;
    const auto& row = weapons[static_cast<size_t>(hand)];
    const int filled = std::min(n, static_cast<int>(row.size()));
    for (int s = 0; s < filled; ++s) {
      WeaponBase* w = row[static_cast<size_t>(s)].get();
      if (w == nullptr) continue;
      for (const engine::Ref<engine::Light>& light : w->lights) {
        if (light) light->set_intensity(intensity);
      }
    }
  }
}

void PlayerController::PlaceWeaponModel(WeaponBase& weapon, int g, int k) {
  if (!GameState::IsVariantB() || g < 0 || g > 1) return;
  engine::Transform* mount = weapon.muzzle.get();
  if (mount != nullptr) {
    // The mount's own position is stored once, before it can be moved onto another weapon's mount
    // below. Without that, a borrowed position would be taken for its own on the next call.
    if (!weapon.mount_offset_stored) {
      weapon.mount_offset = mount->local_position();
      weapon.mount_offset_stored = true;
    }
    mount->set_local_position(weapon.mount_offset);
  }
  // Everything is shown first and then hidden as the mode asks, so a weapon hidden under an
  // earlier mode reappears after a switch.
  WeaponRecoil* first_rig = HandRig(*this, 0);
  engine::GameObject* first_hand = first_rig != nullptr ? first_rig->hand.get() : nullptr;
  if (group_count[0] > 0) ShowFirstChild(first_hand, true);
  if (k > 0) ShowFirstChild(SlotMarker(*this, g, k), true);
  auto show_display = [&weapon](bool on) {
    for (const engine::Ref<engine::GameObject>& o : weapon.display_objects) {
      if (o) o->SetActive(on);
    }
  };
  show_display(true);

  const int mode = PlayerOptions::HandMode();
  if (mode == 1 || mode == 2) {
    if (mode == 1) {
      ShowFirstChild(first_hand, false);
      if (k > 0) ShowFirstChild(SlotMarker(*this, g, k), false);
    }
    // Mode 1 draws only the first weapon of the second hand; mode 2 the first weapon of each hand.
    const bool visible = mode == 1 ? (g == 1 && k == 0) : k == 0;
    if (!visible) show_display(false);
    // The hidden weapons fire from the drawn one's mount.
    if (mount != nullptr) {
      // In mode 1 both hands borrow from the second hand's first weapon; in mode 2 each hand
      // borrows from its own.
      const int source_group = mode == 1 ? 1 : g;
      WeaponBase* source = WeaponAt(*this, source_group, 0);
      engine::Transform* source_mount = source != nullptr ? source->muzzle.get() : nullptr;
      // The drawn weapon finds itself as the source and is left alone.
      if (source_mount != nullptr && source_mount != mount) {
        mount->set_position(source_mount->position());
        if (mode == 1 && g == 0) mount->set_rotation(source_mount->rotation());
      }
    }
  }
  UpdateHandOffsets();
}

void PlayerController::RefreshAllWeaponModels() {
  // The drawn weapons (slot 0 of each hand, the second hand's first) go first: the others take
  // their mounts' places, which must already be their own again.
  for (int g : {1, 0}) {
    if (WeaponBase* w = WeaponAt(*this, g, 0)) PlaceWeaponModel(*w, g, 0);
  }
  for (int g = 0; g < kGroupCount; ++g) {
    const auto& row = weapons[static_cast<size_t>(g)];
    const int n = std::min(group_count[static_cast<size_t>(g)], static_cast<int>(row.size()));
    // Slot 0 of each hand was placed above, so the hands start at slot 1. For groups 2 to 4
    // PlaceWeaponModel returns at once.
    for (int s = g <= 1 ? 1 : 0; s < n; ++s) {
      if (WeaponBase* w = row[static_cast<size_t>(s)].get()) PlaceWeaponModel(*w, g, s);
    }
  }
}

}  // namespace game
