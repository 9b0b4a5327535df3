#pragma once
// The player's HUD as the folders below the HUD reach it: the commands they give it and the
// widgets they feed; their read-outs and notices go through HudNotices. GameHud (src/hud)
// implements it. A folder below asks the player for it (Player::hud_view), which is null while the
// player has no HUD, so that every call reaches the player's own HUD or nothing.
#include "engine/core/ref.h"
#include "src/core/minimap_target.h"
#include "src/scene/gauge_key.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class HudView {
 public:
  // --- The HUD group, the pause menu and the slot indicators ---
  // The group root and the four widgets' objects hidden.
  virtual void HideHudGroup() = 0;
  // The group root and the four widgets' objects shown again.
  virtual void ShowHudGroup() = 0;
  // The player's crosshair behaviour and the four widgets enabled.
  virtual void EnableHudGroup() = 0;
  // Opens the pause menu on its main page and saves the profile; the caller pauses the game.
  virtual void OpenPauseMenu() = 0;
  // The slot indicator of weapon group 2 or 3 shown or hidden.
  virtual void SetSlotIndicatorActive(int group, bool active) = 0;
  // The prompt that asks the player to use what he stands at (the corridor's exit before it is armed).
  virtual void SetInteractPromptShown(bool shown) = 0;

  // --- The status gauges, keyed by icon id or by a world object; nothing without a gauge bar ---
  virtual void SetGauge(const GaugeKey& key, int icon_id, int mode, float value, float max_value) = 0;
  // A plain icon of value 1.
  virtual void ShowIconGauge(const GaugeKey& key, int icon_id) = 0;
  virtual void SetGaugeTimed(const GaugeKey& key, float value, int icon_id, int mode) = 0;
  virtual void SetGaugeFill(const GaugeKey& key, float value, int icon_id) = 0;
  virtual void HideGauge(const GaugeKey& key) = 0;

  // --- The minimap; without one nothing is tracked and AddMinimapTarget gives the empty record ---
  virtual bool HasMinimap() const = 0;
  // Square of the minimap's range (0 without a minimap).
  virtual float MinimapViewRadiusSq() const = 0;
  virtual MinimapTarget AddMinimapTarget(int icon_kind, engine::Ref<engine::Transform> target) = 0;
  virtual void RemoveMinimapTarget(const MinimapTarget& record) = 0;
  // The registered record's icon follows another transform.
  virtual void RetargetMinimapTarget(const MinimapTarget& record, engine::Ref<engine::Transform> target) = 0;

 protected:
  ~HudView() = default;
};

}  // namespace game
