// The HUD as the folders below it reach it: the notices it listens to, and the slot indicators,
// the status gauges and the minimap they feed, each left alone when the HUD has none.
#include <memory>

#include "engine/core/game_object.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/hud/minimap_controller.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player_screens.h"

namespace game {

// Every notice is bound through ListenTo, which adds the player check and records how to undo the
// binding for the destructor.
GameHud::GameHud() {
  pickupTitle_.reserve(kPickupTitleRoom);
  ListenTo(HudNotices::experience_bar, &GameHud::SetExperienceBar);
  ListenTo(HudNotices::boss_bar_shown, &GameHud::ShowBossBar);
  ListenTo(HudNotices::boss_bar_fill, &GameHud::SetBossBarFill);
  ListenTo(HudNotices::boss_bar_hidden, &GameHud::HideBossBar);
  ListenTo(HudNotices::hit_marker, &GameHud::FlashHitMarker);
  ListenTo(HudNotices::ability_charge_fill, &GameHud::SetAbilityChargeFill);
  ListenTo(HudNotices::announcement, &GameHud::ShowAnnouncement);
  ListenTo(HudNotices::typed_message, &GameHud::ShowTypedMessage);
  ListenTo(HudNotices::arena_notice, &GameHud::ShowArenaNotice);
  ListenTo(HudNotices::world_notice_shown, &GameHud::ShowWorldNotice);
  ListenTo(HudNotices::world_notice_hidden, &GameHud::HideWorldNotice);
  ListenTo(HudNotices::level_notice_hidden, &GameHud::HideLevelNotice);
  ListenTo(HudNotices::progress_count, &GameHud::SetProgressCount);
  ListenTo(HudNotices::objective_text, &GameHud::SetObjectiveText);
  ListenTo(HudNotices::objective_count, &GameHud::SetObjectiveCount);
  ListenTo(HudNotices::secondary_objective_text, &GameHud::SetSecondaryObjectiveText);
  ListenTo(HudNotices::secondary_objective_count, &GameHud::SetSecondaryObjectiveCount);
  ListenTo(HudNotices::objective_progress, &GameHud::SetObjectiveProgress);
  ListenTo(HudNotices::objective_progress_hidden, &GameHud::HideObjectiveProgress);
  ListenTo(HudNotices::scene_counter_frame, &GameHud::ShowSceneCounterFrame);
  ListenTo(HudNotices::scene_counter, &GameHud::ShowSceneCounter);
}

GameHud::~GameHud() {
  // Each listener captured this, so it has to leave its notice before the HUD is gone; a notice
  // raised later would otherwise call into a destroyed object.
  for (const std::function<void()>& unsubscribe : notice_unsubscribers_) unsubscribe();
}

// Compares addresses with the HUD of the current player screens. With no current screens the
// answer is false, and the HUD ignores its notices.
bool GameHud::IsPlayersHud() const {
  const PlayerScreens* p = CurrentPlayerScreens();
  return p != nullptr && p->hud.get() == this;
}

// std::type_identity_t keeps the operation out of template deduction: A... comes from the notice
// alone, and the method has to fit those argument types.
template <class... A>
void GameHud::ListenTo(engine::Event<A...>& notice, std::type_identity_t<void (GameHud::*)(A...)> operation) {
  // The check runs at each notice, not here, so a HUD can subscribe in its constructor, before any
  // player screens point to it, and react once they do.
  const engine::ListenerId id = notice.AddListener([this, operation](A... args) {
    if (IsPlayersHud()) (this->*operation)(args...);
  });
  // Holds the notice by reference, so the notice has to outlive this HUD.
  notice_unsubscribers_.push_back([&notice, id] { notice.RemoveListener(id); });
}

void GameHud::SetInteractPromptShown(bool shown) {
  if (interact_prompt) interact_prompt->SetActive(shown);
}

void GameHud::SetSlotIndicatorActive(int group, bool active) {
  // Group 2 picks A; every other number picks B.
  const engine::Ref<engine::GameObject>& indicator = group == 2 ? weaponIndicatorA : weaponIndicatorB;
  if (indicator) indicator->SetActive(active);
}

void GameHud::SetGauge(const GaugeKey& key, int icon_id, int mode, float value, float max_value) {
  if (HudGaugeBar* bar = gaugeBar.get()) bar->SetGauge(key, icon_id, mode, value, max_value);
}

void GameHud::ShowIconGauge(const GaugeKey& key, int icon_id) {
  if (HudGaugeBar* bar = gaugeBar.get()) bar->ShowIconGauge(key, icon_id);
}

// The icon and mode count only when the bar has no gauge for the key yet; an existing one takes
// just the value.
void GameHud::SetGaugeTimed(const GaugeKey& key, float value, int icon_id, int mode) {
  if (HudGaugeBar* bar = gaugeBar.get()) bar->SetGaugeTimed(key, value, icon_id, mode);
}

void GameHud::SetGaugeFill(const GaugeKey& key, float value, int icon_id) {
  if (HudGaugeBar* bar = gaugeBar.get()) bar->SetGaugeFill(key, value, icon_id);
}

void GameHud::HideGauge(const GaugeKey& key) {
  if (HudGaugeBar* bar = gaugeBar.get()) bar->HideGauge(key);
}

bool GameHud::HasMinimap() const { return static_cast<bool>(minimap); }

// Zero without a minimap, so no squared distance is below it.
float GameHud::MinimapViewRadiusSq() const { return minimap ? minimap->rangeSquared : 0.0f; }

// Without a minimap the caller gets a default record, which it can still hand to the two methods
// below: they do nothing while the minimap is missing.
MinimapTarget GameHud::AddMinimapTarget(int icon_kind, engine::Ref<engine::Transform> target) {
  return minimap ? minimap->AddTarget(icon_kind, target) : MinimapTarget{};
}

void GameHud::RemoveMinimapTarget(const MinimapTarget& record) {
  if (minimap) minimap->RemoveTarget(record);
}

void GameHud::RetargetMinimapTarget(const MinimapTarget& record, engine::Ref<engine::Transform> target) {
  if (minimap) minimap->RetargetTarget(record, target);
}

}  // namespace game
