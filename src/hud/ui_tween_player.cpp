/*
 * Blends the crosshair towards a target look made of the style's idle look and the overlays that
 * are on. Starting an overlay raises its timer and sets its bit; a changed bit makes RebuildState
 * fold the overlays into currentState. Update runs Tick each frame, which first moves the images
 * towards currentState and then runs the timers down, clearing the bits of those that ended.
 * Everything reads the style through Style(), which is null for an index outside the list.
 */
#include "src/hud/ui_tween_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/ids.h"

namespace game {

const engine::FieldTable<UiTweenPlayer> UiTweenPlayer::fields{
    {"speedFactor", &UiTweenPlayer::speedFactor}, {"styleIndex", &UiTweenPlayer::styleIndex},
    {"styles", &UiTweenPlayer::styles}};
ENGINE_COMPONENT(UiTweenPlayer);

namespace {

void SetRootActive(const CrosshairData* style, bool on) {
  if (style != nullptr && style->crosshair_refferences.rt) style->crosshair_refferences.rt->game_object()->SetActive(on);
}

}  // namespace

const CrosshairData* UiTweenPlayer::Style() const {
  // The negative test has to come before the cast, which would turn -1 into a huge index.
  if (styleIndex < 0 || styleIndex >= static_cast<int>(styles.size())) return nullptr;
  return &styles[static_cast<std::size_t>(styleIndex)];
}

CrosshairData* UiTweenPlayer::Style() {
  // Casting const away is valid here because this overload only runs on a non-const object, whose
  // styles are its own. The range check stays in one place.
  return const_cast<CrosshairData*>(static_cast<const UiTweenPlayer*>(this)->Style());
}

void UiTweenPlayer::ShowSlotItem(int weapon_id) {
  // Without a game manager or its weapon table the first style is used.
  int index = 0;
  if (const GameManager* gm = GameState::game_manager.get()) {
    if (const WeaponaryTable* table = gm->weaponary_table.get()) index = table->GetByWeaponId(weapon_id).slot_visual;
  }
  if (weapon_id == static_cast<int>(WeaponId::None)) index = styleIndex;
  blendProgress = 0.0f;
  // The old style is hidden before styleIndex changes, because Style() looks it up by that index;
  // swapped, the old crosshair would stay on screen. When the style is kept, its root goes off and
  // on again.
  SetRootActive(Style(), false);
  styleIndex = index;
  const CrosshairData* style = Style();
  SetRootActive(style, true);
  if (style == nullptr) return;
  const CrosshairState& idle = style->idle_state;
  const CrosshairRefferences& refs = style->crosshair_refferences;
  if (refs.rt) refs.rt->set_size_delta({idle.size, idle.size});
  for (const engine::Ref<engine::Image>& image : refs.images) {
    if (!image) continue;
    image->set_color(idle.color);
    image->transform()->set_local_scale({idle.scale, idle.scale, idle.scale});
  }
  if (refs.main_image) refs.main_image->set_color(idle.color);
}

void UiTweenPlayer::StartLayer(float& timer, float at_least, int bit) {
  // A restart can lengthen an overlay but not shorten it: with 0.2 s left, an action start raises
  // the timer to 0.5, while a custom overlay with 2 s left ignores a new duration of 1.
  timer = std::max(timer, at_least);
  SetFlags(bit);
}

void UiTweenPlayer::StartLayerA() { StartLayer(moveTimer, kMoveTime, kMoveBit); }
void UiTweenPlayer::StartLayerB() { StartLayer(fireTimer, kFireTime, kFireBit); }
void UiTweenPlayer::StartLayerC() { StartLayer(actionTimer, kActionTime, kActionBit); }
void UiTweenPlayer::StartLayerD() { StartLayer(hurtTimer, kHurtTime, kHurtBit); }

// The state is written into the current style's own data, so it stays there after the overlay
// ends. Without a style the timer and the bit are still set.
void UiTweenPlayer::StartCustomLayer(const CrosshairState& state, float duration) {
  customTimer = std::max(customTimer, duration);
  // A state copied while the custom overlay is on takes effect at the next rebuild.
  if (CrosshairData* style = Style()) style->custom_state = state;
  SetFlags(kCustomBit);
}

void UiTweenPlayer::SetFlags(int bits) {
  // Restarting an overlay that is already on only touches its timer; the target look is not
  // rebuilt.
  if ((layerFlags & bits) != 0) return;
  layerFlags |= bits;
  RebuildState();
}

void UiTweenPlayer::ClearFlags(int bits) {
  // Tick calls this every frame for each idle timer, so this early return is what keeps those
  // frames from rebuilding the target.
  if ((layerFlags & bits) == 0) return;
  layerFlags &= ~bits;
  RebuildState();
}

void UiTweenPlayer::RebuildState() {
  const CrosshairData* style = Style();
  if (style == nullptr) return;
  // Each rebuild starts again from idle, so a cleared overlay leaves no trace in the sums of speed
  // and size.
  currentState = style->idle_state;
  // Hurt comes after moving, the action and firing, so its look wins over theirs.
  const std::pair<int, const CrosshairState*> order[] = {{kMoveBit, &style->move_state},
                                                         {kActionBit, &style->action_state},
                                                         {kFireBit, &style->fire_state},
                                                         {kHurtBit, &style->hurt_state},
                                                         {kCustomBit, &style->custom_state}};
  for (const auto& [bit, state] : order)
    if ((layerFlags & bit) != 0) currentState = CombineState(currentState, *state);
}

// Fields other than speed and size come straight from the overlay, which is why the last one
// applied wins. For the size, a current 40 with an overlay of 60 gives 60, and with an overlay of
// 30 gives 50.
CrosshairState UiTweenPlayer::CombineState(const CrosshairState& current, const CrosshairState& overlay) const {
  const CrosshairData* style = Style();
  const float idle_speed = style != nullptr ? style->idle_state.blend_speed : 0.0f;
  CrosshairState out = overlay;
  // With an idle speed of 2, a move speed of 5 and a fire speed of 4, the first step gives 2 + 3 =
  // 5 and the second 5 + 2 = 7.
  out.blend_speed = current.blend_speed + (overlay.blend_speed - idle_speed);
  // The size only ever grows: an overlay smaller than the current size enlarges it by the
  // difference as well.
  out.size = current.size + std::fabs(overlay.size - current.size);
  return out;
}

void UiTweenPlayer::Tick(float dt) {
  const CrosshairData* style = Style();
  if (style != nullptr) {
    const CrosshairRefferences& refs = style->crosshair_refferences;
    // The first image stands for all of them as the starting colour; an empty list or a null first
    // entry starts from white.
    const engine::Image* first = !refs.images.empty() ? refs.images.front().get() : nullptr;
    const engine::Color c = first != nullptr ? first->color() : engine::Color::white();
    const engine::Vector2 size = refs.rt ? refs.rt->size_delta() : engine::Vector2{0, 0};
    // At a blend speed of 2, a factor of 5 and a dt of 0.016 this adds 0.16 a frame, so it reaches
    // 1 on the seventh.
    blendProgress = engine::Mathf::Clamp01(blendProgress + currentState.blend_speed * speedFactor * dt);
    const float p = blendProgress;
    // Progress serves as the largest step for size, alpha and scale, but as the mixing fraction
    // for the colour. The size therefore changes by at most one unit per call.
    const engine::Vector2 new_size =
        engine::Vector2::MoveTowards(size, {currentState.size, currentState.size}, p);
    const float a = engine::Mathf::MoveTowards(c.a, currentState.alpha, p);
    // From 1, not from the current scale.
    const float s = engine::Mathf::MoveTowards(1.0f, currentState.scale, p);
    const engine::Color rgb = engine::Color::Lerp(c, currentState.color, p);
    if (refs.rt) refs.rt->set_size_delta(new_size);
    for (const engine::Ref<engine::Image>& image : refs.images) {
      if (!image) continue;
      image->set_color({rgb.r, rgb.g, rgb.b, a});
      image->transform()->set_local_scale({s, s, s});
    }
    if (refs.main_image) refs.main_image->set_color({rgb.r, rgb.g, rgb.b, 1.0f});
  }
  // Timers run down even when there is no style to draw. One that is already at zero is left
  // alone.
  for (float* timer : {&actionTimer, &moveTimer, &fireTimer, &hurtTimer, &customTimer})
    if (*timer > 0) *timer -= dt;
  const std::pair<float*, int> order[] = {{&actionTimer, kActionBit},
                                          {&moveTimer, kMoveBit},
                                          {&fireTimer, kFireBit},
                                          {&hurtTimer, kHurtBit},
                                          {&customTimer, kCustomBit}};
  for (const auto& [timer, bit] : order) {
    // A bit set through SetFlags without a running timer is cleared here on the next Tick. A move
    // overlay of 0.1 s at a dt of 0.016 survives six ticks and ends on the seventh.
    if (*timer > 0) continue;
    *timer = 0;
    ClearFlags(bit);
  }
}

// The kinds are the numbers 0 to 6 stored in the state; any other number gives 0 whatever x is.
float UiTweenPlayer::Ease(float x, bool use_alt) const {
  switch (use_alt ? currentState.alt_easing : currentState.easing) {
    case 0: return x;
    case 1: return GameUtils::EaseInQuad(x);
    case 2: return GameUtils::EaseInCubic(x);
    case 3: return GameUtils::EaseOutQuad(x);
    case 4: return GameUtils::EaseOutCirc(x);
    case 5: return GameUtils::EaseInOutQuint(x);
    case 6: return GameUtils::EaseInOutBack(x);
    default: return 0.0f;
  }
}

void UiTweenPlayer::Update() { Tick(engine::Time::delta_time()); }

}  // namespace game
