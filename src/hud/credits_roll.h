#pragma once
// The main menu's credits roll, which ends on a button prompt that loads a fixed scene. So far it
// holds only what the main menu calls.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class CreditsRoll : public engine::Behaviour {
 public:
  std::string target_scene;

  // Ends the roll and shows its prompt.
  void End();
  void LoadTargetScene();

  static const engine::FieldTable<CreditsRoll> fields;
};

}  // namespace game
