#pragma once
// What the character preview, its two trees and the loadout entries ask of the main menu around
// them. The menu lives in the layer above and installs one host here when its layer registers;
// Live() answers only while a live main menu is in the scene, so in a run (no menu) every step
// that needs the menu is skipped.
#include "engine/core/ref.h"

namespace game {

class CharacterPreviewPanel;
class LoadoutItemEntry;

class PreviewMenuHost {
 public:
  static inline PreviewMenuHost* installed = nullptr;
  // The installed host while a live main menu is in the scene; null otherwise.
  static PreviewMenuHost* Live();

  virtual ~PreviewMenuHost() = default;

  // The menu's input is a gamepad scheme.
  virtual bool IsGamepadScheme() const = 0;
  // The main menu's own preview (null when the scene has none).
  virtual engine::Ref<CharacterPreviewPanel> Preview() const = 0;
  // The menu's level-points and character-currency texts read the profile again.
  virtual void ShowCounters() = 0;
  // A purchase the character cannot pay: the menu's counter of that currency kind blinks.
  virtual void BlinkCounter(int currency_kind) = 0;
  // The selection panel's loadout-page entry of a character item; null when there is none.
  virtual engine::Ref<LoadoutItemEntry> LoadoutEntry(int item) const = 0;
  // The selection panel's two upgrade-available markers.
  virtual void SetUpgradeBadges(bool on) = 0;
  // The hub's loadout header shows a marker per open loadout slot, up to `count`.
  virtual void RefreshLoadoutMarkers(int /*count*/) {}
  // The selection panel shows the character and selects it when `unlocked`.
  virtual void SelectCharacter(int character, bool unlocked) = 0;
  virtual bool IsCharacterUnlocked(int character) const = 0;
  virtual void ClearLoadout() = 0;
  // The menu's page becomes the preview and its main page is hidden; true when the menu holds a
  // selection panel.
  virtual bool OpenPreviewPage() = 0;
  // Back from the preview: the selection panel's page of its state, or the menu's main page.
  virtual void ClosePreviewPage() = 0;
  // A loadout entry was picked (clicked, or selected under the menu) or submitted with a gamepad.
  virtual void PickLoadoutEntry(engine::Ref<LoadoutItemEntry> entry) = 0;
  virtual void SubmitLoadoutEntry(engine::Ref<LoadoutItemEntry> entry) = 0;
};

}  // namespace game
