/*
 * Checks each frame until a source is set, then picks one child by level and sets shown, after
 * which updates return at once.
 */
#include "src/hud/tier_badge.h"

#include "engine/core/component_registry.h"
#include "engine/app/debug.h"
#include "engine/core/game_object.h"

namespace game {

const engine::FieldTable<TierBadge> TierBadge::fields{{"source", &TierBadge::source}};
ENGINE_COMPONENT(TierBadge);

void TierBadge::Update() {
  if (shown || !source) return;
  engine::Transform& t = *transform();
  if (t.child_count() < 3) {
    engine::Debug::LogError("tier badge '" + game_object()->name() + "': fewer than three children");
    // Set on failure too, or the error would be logged every frame.
    shown = true;
    return;
  }
  // All three go off first, so a new choice after Reset leaves no earlier child visible.
  for (int i = 0; i < 3; ++i) t.GetChild(i)->game_object()->SetActive(false);
  const int level = source->level;
  const int shown_child = level >= kTopLevel ? 0 : level >= kMiddleLevel ? 1 : 2;
  t.GetChild(shown_child)->game_object()->SetActive(true);
  shown = true;
}

}  // namespace game
