#pragma once
// A world prop that pops its children in and shrinks them away: the HUD's popup message box is one.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/ui/text.h"

namespace game {

class PopupPulse : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> children;  // scaled together
  std::vector<engine::Vector3> base_scales;              // taken at start, one per child
  float duration = 0.25f;  // seconds of the pop and of the shrink
  bool opening = false;    // scales pop in
  bool closing = false;    // shrinks to nothing, then deactivates itself
  float elapsed = 0.0f;
  engine::Ref<engine::TMP_Text> text;

  void Awake() override;
  void Update() override;
  // Every listed child back to its base scale.
  void ResetScale();
  // Starts the pop-in / the shrink.
  void Open();
  void Close();

  static const engine::FieldTable<PopupPulse> fields;
};

}  // namespace game
