#pragma once
// The icons shown over an enemy: an ordered list of icon objects, switched on and off by index.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/object_memory.h"
#include "engine/core/ref.h"

namespace game {

class StatusIconHolder : public engine::Behaviour {
 public:
  // On object memory: every enemy clone copies the list, and its copy takes recycled storage.
  engine::detail::ObjectVector<engine::Ref<engine::GameObject>> icons;

  // An index without an icon does nothing.
  void Show(int k) { Set(k, true); }
  void Hide(int k) { Set(k, false); }
  void HideAll() {
    for (const auto& icon : icons) {
      if (icon) icon->SetActive(false);
    }
  }

  static const engine::FieldTable<StatusIconHolder> fields;

 private:
  void Set(int k, bool on) {
    if (k < 0 || k >= static_cast<int>(icons.size()) || !icons[static_cast<std::size_t>(k)]) return;
    icons[static_cast<std::size_t>(k)]->SetActive(on);
  }
};

}  // namespace game
