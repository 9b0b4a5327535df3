/*
 * Declares three UI components that answer pointer and selection events with sounds. UISoundPlayer
 * and UIButtonSounds take clicks, pointer entry, selection and submission; DisabledClickSound
 * takes clicks alone. Each holds a reference to a Selectable and lists PlaySound in its message
 * table, so an event wired in the scene can play a sound by name without going through the pointer
 * handlers.
 */
#pragma once
// The click, hover and refusal sounds of buttons: a plain player, a configurable one and one that
// only answers clicks on a disabled button.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/event_data.h"
#include "engine/ui/selectable.h"
#include "src/hud/ui_selection_helper.h"

namespace game {

class UISoundPlayer : public engine::Behaviour,
                      public engine::IPointerClickHandler,
                      public engine::IPointerEnterHandler,
                      public engine::ISelectHandler,
                      public engine::ISubmitHandler {
 public:
  engine::Ref<engine::Selectable> button;

  void OnPointerClick(engine::PointerEventData& event_data) override;
  void OnPointerEnter(engine::PointerEventData& event_data) override;
  void OnSelect(engine::BaseEventData& event_data) override;
  void OnSubmit(engine::BaseEventData& event_data) override;
  // Plays a named sound (scene-wired events).
  void PlaySound(const std::string& name);

  static const engine::FieldTable<UISoundPlayer> fields;
  // Wired events find the method by this string, so it has to stay in step with them even if the
  // method is renamed. Being static inline, the table can be defined here although several source
  // files may include the header.
  static inline const engine::MessageTable<UISoundPlayer> messages{{"PlaySound", &UISoundPlayer::PlaySound}};

 private:
  // A missing button counts as not interactable, and it is tested first so that interactable() is
  // not called through an empty reference.
  bool Interactable() const { return button && button->interactable(); }
};

class UIButtonSounds : public engine::Behaviour,
                       public engine::IPointerClickHandler,
                       public engine::IPointerEnterHandler,
                       public engine::ISelectHandler,
                       public engine::ISubmitHandler {
 public:
  engine::Ref<engine::Selectable> button;
  // Starts as ui_refused, the constant from ui_selection_helper.h; being a string of its own, it
  // can differ for each instance.
  std::string refusedSound = kUiRefusedSound;
  bool alwaysRefused = false;
  bool clickEnabled = true;
  bool enterEnabled = true;
  bool selectEnabled = true;
  bool submitEnabled = true;
  bool refusedWhenDisabled = true;

  void OnPointerClick(engine::PointerEventData& event_data) override;
  void OnPointerEnter(engine::PointerEventData& event_data) override;
  void OnSelect(engine::BaseEventData& event_data) override;
  void OnSubmit(engine::BaseEventData& event_data) override;
  void PlaySound(const std::string& name);

  static const engine::FieldTable<UIButtonSounds> fields;
  static inline const engine::MessageTable<UIButtonSounds> messages{{"PlaySound", &UIButtonSounds::PlaySound}};

 private:
  // A press: the click sound, or the refusal sound for a refused one.
  void Press();
  void Hover();
};

class DisabledClickSound : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  std::string sound;
  engine::Ref<engine::Selectable> button;

  void OnPointerClick(engine::PointerEventData& event_data) override;
  void PlaySound(const std::string& name);

  static const engine::FieldTable<DisabledClickSound> fields;
  static inline const engine::MessageTable<DisabledClickSound> messages{{"PlaySound", &DisabledClickSound::PlaySound}};
};

}  // namespace game
