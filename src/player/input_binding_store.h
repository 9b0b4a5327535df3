#pragma once
// The key bindings of one input action asset, kept as override text in the preference store under
// one key per game variant.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/input_action.h"

namespace game {

class InputBindingStore : public engine::Behaviour {
 public:
  engine::Ref<engine::InputActionAsset> actions;

  // --- Main menu: the preference keys the menu reads at start and the reset button deletes
  // (least members; the store's own Part completes the class) ---
  static constexpr std::string_view kVariantBKey = "bindings_variant_b";
  static constexpr std::string_view kVariantAKey = "bindings_variant_a";
  static std::string_view KeyForVariant(bool variant_b) { return variant_b ? kVariantBKey : kVariantAKey; }
};

}  // namespace game
