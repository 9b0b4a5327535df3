/*
 * Turns an item into a normalized scroll position and moves the scroll rect there.
 * RebuildSelectableList fills the list of items, and an object outside it is not scrolled to.
 * ScrollToItem and ScrollToSelected set the shared targetPosition; Update then brings the view to
 * it, by a follow step while a gamepad or navigation input is in use, or by a timed jump while
 * smoothScrolling is set. A running jump takes precedence over following.
 */
#include "src/hud/menu_list_navigator.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "src/hud/ui_input.h"

namespace game {

namespace {

constexpr float kMinSize = 0.1f;

bool NonZero(engine::Vector2 v) { return v.x != 0.0f || v.y != 0.0f; }

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// A missing or collapsed rect counts as 0.1 by 0.1, so the ratios below work with positive sizes.
engine::Vector2 SizeOf(const engine::Ref<engine::RectTransform>& rt) {
  if (!rt) return {kMinSize, kMinSize};
  const engine::Rect r = rt->rect();
  return {std::max(r.width, kMinSize), std::max(r.height, kMinSize)};
}

// A content exactly as large as its viewport on an axis has nothing to scroll: 0, not a division by 0.
float Ratio(float numerator, float denominator) {
  if (denominator == 0.0f) return 0.0f;
  return engine::Mathf::Clamp01(numerator / denominator);
}

}  // namespace

const engine::FieldTable<MenuListNavigator> MenuListNavigator::fields{
    {"followSpeed", &MenuListNavigator::followSpeed},
    {"horizontal", &MenuListNavigator::horizontal},
    {"vertical", &MenuListNavigator::vertical},
    {"collectAll", &MenuListNavigator::collectAll},
    {"manualList", &MenuListNavigator::manualList},
    {"useLocalPosition", &MenuListNavigator::useLocalPosition},
    {"includeInactive", &MenuListNavigator::includeInactive},
    {"scrollDuration", &MenuListNavigator::scrollDuration},
    {"items", &MenuListNavigator::items},
    {"scrollRect", &MenuListNavigator::scrollRect}};

void MenuListNavigator::Awake() { scrollRect = GetComponent<engine::ScrollRect>(); }

void MenuListNavigator::OnEnable() {
  // A jump requested before this runs keeps the list its item was found in.
  if (!manualList && !smoothScrolling) RebuildSelectableList();
}

void MenuListNavigator::Start() {
  if (!manualList && !smoothScrolling) RebuildSelectableList();
}

void MenuListNavigator::OnDisable() {
  // Drops an unfinished jump, so enabling again neither resumes it nor skips the rebuild.
  smoothScrolling = false;
  scrollTime = 0.0f;
}

void MenuListNavigator::RebuildSelectableList() {
  items.clear();
  if (!scrollRect || !scrollRect->content()) return;
  auto content = scrollRect->content();
  // includeInactive has no effect in this branch.
  if (collectAll) {
    for (const auto& s : content->game_object()->GetComponentsInChildren<engine::Selectable>(false)) items.push_back(s);
    return;
  }
  for (int i = 0; i < content->child_count(); ++i) {
    auto child = content->GetChild(i)->game_object();
    if (child->active_in_hierarchy() || (includeInactive && child->active_self())) {
      // A child without a selectable keeps its place as an empty entry.
      items.push_back(child->GetComponent<engine::Selectable>());
    }
  }
}

bool MenuListNavigator::Lists(engine::Ref<engine::GameObject> item) const {
  if (!item) return false;
  auto selectable = item->GetComponent<engine::Selectable>();
  // The null test comes first because items may hold empty entries, which a null selectable would
  // match.
  return selectable && std::find(items.begin(), items.end(), selectable) != items.end();
}

engine::Vector2 MenuListNavigator::NormalizedPositionOf(engine::Ref<engine::GameObject> item) const {
  if (!item || !scrollRect || !scrollRect->content()) return {0, 0};
  auto content = scrollRect->content();
  engine::Vector2 row{0, 0};
  if (useLocalPosition) {
    const engine::Vector3 p = item->transform()->local_position();
    row = {p.x, p.y};
  } else {
    // Climbs to the ancestor directly below the content, so a button nested in a row yields the
    // row's position.
    engine::Ref<engine::Transform> t = item->transform();
    while (t && t->parent() && !(t->parent() == content.As<engine::Transform>())) t = t->parent();
    if (auto rt = t ? t.As<engine::RectTransform>() : engine::Ref<engine::RectTransform>{}) row = rt->anchored_position();
  }
  const engine::Vector2 c = SizeOf(content);
  const engine::Vector2 v = SizeOf(scrollRect->viewport());
  const float x = horizontal ? Ratio(c.x * 0.25f + row.x - v.x, c.x - v.x) : 0.0f;
  // Aims the row at the middle of the viewport. With content 1000 high, a viewport of 400 and a
  // row at y -500, this is (-500 + 1000 - 200) / 600 = 0.5; a row at -100 gives 700 / 600, clamped
  // to 1.
  const float y = vertical ? Ratio(row.y + c.y - v.y * 0.5f, c.y - v.y) : 0.0f;
  return {x, y};
}

void MenuListNavigator::SetView(engine::Vector2 position) {
  if (scrollRect) scrollRect->set_normalized_position(position);
}

void MenuListNavigator::ScrollToItem(bool immediate, engine::Ref<engine::GameObject> item, bool rebuild,
                                     bool reset_to_start) {
  if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
  if (rebuild) RebuildSelectableList();
  // Reset before the list test: an unlisted item leaves {1, 1} as the target that following moves
  // toward.
  targetPosition = {1, 1};
  if (reset_to_start) SetView({1, 1});
  if (!Lists(item)) return;
  // Items added this frame are placed only by the end-of-frame layout: the content is laid out
  // first, or a list still of no size would be scrolled by its items' final extent.
  if (scrollRect && scrollRect->content()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(scrollRect->content());
  const engine::Vector2 p = NormalizedPositionOf(item);
  if (immediate) {
    SetView(p);
    // Read back from the scroll rect, so following does not pull the view away from where it came
    // to rest.
    if (scrollRect) targetPosition = scrollRect->normalized_position();
    smoothScrolling = false;
  } else {
    targetPosition = p;
    smoothScrolling = true;
    scrollTime = 0.0f;
  }
}

void MenuListNavigator::ScrollToSelected(bool immediate) {
  auto system = engine::EventSystem::current();
  if (!system) return;
  auto selected = system->current_selected_game_object();
  if (!Lists(selected)) return;
  const engine::Vector2 p = NormalizedPositionOf(selected);
  if (immediate) {
    SetView(p);
    targetPosition = p;
  } else {
    // Only the target changes here; UpdateContext moves the view over the next frames, and a jump
    // already running turns toward the new target.
    targetPosition = p;
  }
}

void MenuListNavigator::CheckNavigation(const UiInputContext& input) {
  if (items.empty()) return;
  bool moved = false;
  if (horizontal && vertical) {
    moved = NonZero(input.navigation);
  } else if (horizontal) {
    moved = input.navigation.x != 0.0f;
  } else {
    // Also reached when neither axis is enabled, so vertical input counts then too.
    moved = input.navigation.y != 0.0f;
  }
  if (moved) ScrollToSelected(false);
}

void MenuListNavigator::CheckMenuNavigation() {
  if (auto input = UiInput::Menu()) CheckNavigation(*input);
}

void MenuListNavigator::CheckRunNavigation() {
  if (auto input = UiInput::Run()) CheckNavigation(*input);
}

void MenuListNavigator::UpdateContext(const UiInputContext& input) {
  // Runs first so that the movement below already uses the newly selected item's target.
  CheckNavigation(input);
  if (!scrollRect) return;
  const float u = engine::Time::unscaled_delta_time();
  if ((input.gamepad || NonZero(input.navigation)) && !smoothScrolling) {
    // Closes a share of the remaining gap each frame: followSpeed 10 and a 0.02 s frame give one
    // fifth. The clamp keeps a long frame from overshooting.
    SetView(Lerp(scrollRect->normalized_position(), targetPosition, engine::Mathf::Clamp01(u * followSpeed)));
    return;
  }
  if (!smoothScrolling) return;
  scrollTime += u;
  const float f = 1.0f - scrollTime / scrollDuration;
  // Cubic ease-out: halfway through the duration f is 0.5 and h is 0.875. As the blend starts from
  // the current position, not from where the jump began, the view closes in faster than h alone
  // suggests.
  const float h = 1.0f - f * f * f;
  SetView(Lerp(scrollRect->normalized_position(), targetPosition, engine::Mathf::Clamp01(h)));
  // Reached at about 78.5 percent of the duration, where f cubed falls to 0.01; the view then
  // snaps the rest of the way.
  if (h >= 0.99f) {
    smoothScrolling = false;
    scrollTime = 0.0f;
    SetView(targetPosition);
  }
}

void MenuListNavigator::Update() {
  if (auto menu = UiInput::Menu()) UpdateContext(*menu);
  if (auto run = UiInput::Run()) UpdateContext(*run);
}

ENGINE_COMPONENT(MenuListNavigator);

}  // namespace game
