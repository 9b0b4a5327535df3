// The HUD read-outs of health, shield, experience, the boss bar, the hit marker and the end-of-run
// panels. They keep what they show, so the run and the tests can read it back.
#include <algorithm>

#include "src/hud/game_hud.h"

namespace game {

void GameHud::SetHealth(float value) { shown_health = value; }

void GameHud::PlayHealFlash() { ++heal_flashes; }

void GameHud::PlayHurtAnimation() { ++hurt_animations; }

void GameHud::SetShieldText(float current, float max) {
  shown_shield = current;
  shown_shield_max = max;
}

void GameHud::SetShieldFill(float fill) { shield_fill = std::clamp(fill, 0.0f, 1.0f); }

void GameHud::SetShieldObjectsVisible(bool visible) {
  if (shield_objects) shield_objects->SetActive(visible);
}

void GameHud::SetExperienceBar(float fill) { experience_fill = std::clamp(fill, 0.0f, 1.0f); }

void GameHud::ShowBossBar(float health, float maximum, const std::string& name) {
  boss_bar_open = true;
  boss_bar_health = health;
  boss_bar_max = maximum;
  boss_bar_fill = 0;
  boss_bar_name = name;
  if (boss_bar) boss_bar->SetActive(true);
}

void GameHud::SetBossBarFill(float fraction) { boss_bar_fill = std::clamp(fraction, 0.0f, 1.0f); }

void GameHud::HideBossBar() {
  boss_bar_open = false;
  boss_bar_name.clear();
  if (boss_bar) boss_bar->SetActive(false);
}

void GameHud::ShowHitMarker(bool strong, bool critical, bool weak_spot) {
  ++hit_markers;
  hit_marker_image = critical ? 1 : (weak_spot ? 2 : 0);
  hit_marker_intensity = strong ? 1.0f : 0.5f;
}

void GameHud::ShowEndPanel() {
  if (end_panel) end_panel->SetActive(true);
}

void GameHud::HideEndPanel() {
  if (end_panel) end_panel->SetActive(false);
}

void GameHud::ShowRunSummary() {
  if (run_summary) run_summary->SetActive(true);
}

void GameHud::ShowEndScreen() {
  if (end_screen) end_screen->SetActive(true);
}

}  // namespace game
