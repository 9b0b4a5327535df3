/*
 * Builds a console's marker and keeps it in step with the cooldown. Create instantiates the prefab
 * and stores its images; Refresh then counts the caller's timer down and switches root and icon by
 * their alpha. Image references are tested before use, so the timer runs even without a marker.
 */
#include "src/arena/console_marker.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"

namespace game {

namespace {

constexpr engine::Color kOpaque{1, 1, 1, 1};
constexpr engine::Color kClear{1, 1, 1, 0};

engine::Ref<engine::Image> ImageOfChild(const engine::Transform& t, int index) {
  // A prefab with too few children yields an empty reference here instead of an out-of-range
  // child.
  return index < t.child_count() ? t.GetChild(index)->GetComponent<engine::Image>() : engine::Ref<engine::Image>{};
}

}  // namespace

void ConsoleMarker::Create(const engine::Ref<engine::GameObject>& prefab) {
  if (!prefab) return;
  const LevelPoints* points = GameState::level_points.get();
  const engine::Ref<engine::Transform> parent = points != nullptr ? points->marker_parent : engine::Ref<engine::Transform>{};
  const engine::Ref<engine::GameObject> instance = engine::Object::Instantiate(prefab, parent);
  if (!instance) return;
  // Hidden until the console's first look test places it.
  instance->SetActive(false);
  marker = instance->GetComponent<engine::RectTransform>();
  marker_root = instance->GetComponent<engine::Image>();
  marker_icon = ImageOfChild(*instance->transform(), 0);
  marker_fill = ImageOfChild(*instance->transform(), 1);
  if (marker_root) marker_root->set_color(kOpaque);
  if (marker_icon) marker_icon->set_color(kOpaque);
  if (marker_fill) {
    marker_fill->set_type(engine::ImageType::Filled);
    marker_fill->set_fill_method(engine::FillMethod::Radial360);
  }
}

void ConsoleMarker::Refresh(float& cooldown_timer, float cooldown) {
  // The timer belongs to the caller and is lowered before the test, so the frame in which it runs
  // out already shows ready.
  if (cooldown_timer > 0) cooldown_timer -= engine::Time::delta_time();
  const bool cooling = cooldown_timer > 0;
  if (!cooling) cooldown_timer = 0;
  // With 3 of 12 seconds left the fill is 0.25; a cooldown of 0 gives 0 instead of a division by
  // zero.
  if (marker_fill) marker_fill->set_fill_amount(cooling && cooldown > 0 ? cooldown_timer / cooldown : 0.0f);
  if (marker_root) marker_root->set_color(cooling ? kClear : kOpaque);
  if (marker_icon) marker_icon->set_color(cooling ? kOpaque : kClear);
}

void ConsoleMarker::ShowReady() {
  if (marker_root) marker_root->set_color(kOpaque);
}

}  // namespace game
