#pragma once
// Keeps the binding overrides of one input action asset in the preference store, one key per game
// variant, so that variants A and B keep separate bindings.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/input/input_action.h"

namespace game {

class InputBindingStore : public engine::Behaviour {
 public:
  static constexpr std::string_view kKeyVariantA = "input_bindings_a";
  static constexpr std::string_view kKeyVariantB = "input_bindings_b";
  // A binding document longer than this is not one the game wrote.
  static constexpr size_t kMaxStoredLength = 64 * 1024;

  engine::Ref<engine::InputActionAsset> actions;

  // The current variant's preference key.
  static std::string_view CurrentKey();
  // Loads the current variant's saved overrides into `actions`, replacing the overrides it has.
  // A stored text that the game did not write (edited, damaged, for other bindings) leaves the
  // bindings as they are, with one warning.
  void LoadBindings();
  // The same for any asset and preference key (the main menu loads both variants' bindings).
  // Returns whether saved overrides were applied.
  static bool LoadSavedBindings(const engine::Ref<engine::InputActionAsset>& asset, std::string_view key);
  // Stores the overrides of `actions` under the current variant's key and refreshes the texts
  // that show key names.
  void SaveBindings();

  static const engine::FieldTable<InputBindingStore> fields;
  static const engine::MessageTable<InputBindingStore> messages;
};

}  // namespace game
