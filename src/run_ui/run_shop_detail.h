#pragma once
// Helpers shared by the run shop's concern files (not part of the shop's interface).
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/boxed.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/run_ui/item_card.h"
#include "src/scene/player.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_base.h"

namespace game::shop_detail {

inline Player* LivePlayer() { return GameState::player.get(); }

// Child i of a transform, or null (without the engine's out-of-bounds error) when it has fewer.
inline engine::Ref<engine::Transform> Child(const engine::Ref<engine::Transform>& t, int i) {
  return t && i >= 0 && i < t->child_count() ? t->GetChild(i) : engine::Ref<engine::Transform>{};
}

inline engine::Ref<engine::GameObject> ChildObject(const engine::Ref<engine::Transform>& t, int i) {
  engine::Ref<engine::Transform> c = Child(t, i);
  return c ? c->game_object() : engine::Ref<engine::GameObject>{};
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A number shown through the shop's one-argument number text.
inline void SetNumber(const engine::Ref<engine::TMP_Text>& text, std::string_view key, int value) {
  if (text) Localization::SetText(text, key, {engine::Boxed{value}});
}

inline void SetArgument(const engine::Ref<engine::TMP_Text>& text, std::string_view key, const std::string& value) {
  if (text) Localization::SetText(text, key, {engine::Boxed{value}});
}

// The player's input is one of the gamepad schemes.
inline bool IsGamepadScheme(const Player& player) {
  return player.input && player.input->IsGamepadScheme();
}

// The station's use action.
inline bool UsePressed(const Player& player) { return player.input && player.input->interact_held; }

// The weapon at group g, slot j (null when the slot is empty or past the capacity).
inline WeaponBase* HeldAt(const Player& player, int g, int j) {
  if (g < 0 || g >= Player::kGroupCount) return nullptr;
  const auto& row = player.weapons[static_cast<size_t>(g)];
  if (j < 0 || j >= player.group_capacity[static_cast<size_t>(g)] || j >= static_cast<int>(row.size())) return nullptr;
  return row[static_cast<size_t>(j)].get();
}

// Every held weapon, group by group and slot by slot up to each group's capacity.
template <class F>
void ForEachHeld(const Player& player, F&& f) {
  for (int g = 0; g < Player::kGroupCount; ++g)
    for (int j = 0; j < player.group_capacity[static_cast<size_t>(g)]; ++j)
      if (WeaponBase* w = HeldAt(player, g, j)) f(*w, g, j);
}

// The buy object of an offer view for the current variant.
inline engine::Ref<engine::GameObject> BuyObject(const ItemCard& view) {
  return GameState::IsVariantB() ? view.buy_object_b : view.buy_object;
}

}  // namespace game::shop_detail
