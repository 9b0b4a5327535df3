#pragma once
// The few calls that lower layers make up into the run's scene. The layer that owns the answer
// installs each hook when its module registers; a hook left null means that layer is not linked
// or has nothing to say, and every caller has a fallback for it.
#include <optional>

#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class GameObject;
class Sprite;
class Behaviour;
}  // namespace engine

namespace game {

struct GameHooks {
  // The variant the scene's enemy manager plays, when the scene has one.
  static inline std::optional<bool> (*scene_variant_b)() = nullptr;
  // The live player gained a profile level (and with it an upgrade point, when `with_point`).
  static inline void (*profile_level_gained)(bool with_point) = nullptr;
  // The platform's overlay opened (true) or closed during a run.
  static inline void (*overlay_activated)(bool active) = nullptr;
  // The sound players' volume factor for the player's weapon count (1 without a player).
  static inline float (*weapon_count_volume_factor)() = nullptr;
  // The live player's own audio source, or null.
  static inline engine::Ref<engine::AudioSource> (*player_audio_source)() = nullptr;
  // Texts that show input bindings take their actions and device from the scene's input owner.
  static inline void (*apply_input_context)() = nullptr;
  // The menus rebuild the texts they compose themselves after a language change.
  static inline void (*refresh_menu_texts)() = nullptr;
  // The main menu's look of an equip slot of the inventory that cannot be used.
  static inline engine::Ref<engine::Sprite> (*locked_slot_sprite)() = nullptr;
  // A live main menu is in the scene.
  static inline bool (*main_menu_present)() = nullptr;
  // The main menu drops its UI selection (the mouse took over from a gamepad).
  static inline void (*clear_menu_selection)() = nullptr;
  // In the main menu scene: the menu's input scheme watcher (the UI widgets' input there), and
  // whether the menu has finished its start-up. Null or empty outside the main menu.
  static inline engine::Ref<engine::Behaviour> (*menu_scheme_watcher)() = nullptr;
  static inline bool (*main_menu_started)() = nullptr;
  // The main menu's panel state is set, and the variant-B hub shows a menu kind (the credits roll).
  static inline void (*set_menu_panel_state)(int state) = nullptr;
  static inline void (*show_menu_kind)(int kind) = nullptr;
  // The main menu's panel state (-1 outside the main menu).
  static inline int (*menu_panel_state)() = nullptr;
  // The pointer entered (or left) a constellation cell: the stage select's constellation panel
  // previews that key (on leaving it shows its current key again).
  static inline void (*constellation_cell_hovered)(int key, bool entered) = nullptr;
  // The main menu's default selection of a panel state follows the settings page on show.
  static inline void (*set_menu_default_selection)(int panel_state, engine::Ref<engine::GameObject> object) = nullptr;

  // Every hook unset, as before the layers register; their resets install them again.
  static void ResetStatics() {
    scene_variant_b = nullptr;
    profile_level_gained = nullptr;
    overlay_activated = nullptr;
    weapon_count_volume_factor = nullptr;
    player_audio_source = nullptr;
    apply_input_context = nullptr;
    refresh_menu_texts = nullptr;
    locked_slot_sprite = nullptr;
    main_menu_present = nullptr;
    clear_menu_selection = nullptr;
    menu_scheme_watcher = nullptr;
    main_menu_started = nullptr;
    set_menu_panel_state = nullptr;
    show_menu_kind = nullptr;
    menu_panel_state = nullptr;
    constellation_cell_hovered = nullptr;
    set_menu_default_selection = nullptr;
  }
};

}  // namespace game
