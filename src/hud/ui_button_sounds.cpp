/*
 * Plays interface sounds for pointer and focus events through three components. UISoundPlayer
 * plays only while its button can be used, UIButtonSounds adds a switch for each event and a sound
 * for refused presses, and DisabledClickSound covers only clicks on a button that cannot be used.
 * Click and submit share one sound, and pointer entry and selection share another, so mouse and
 * keyboard or pad sound alike.
 */
#include "src/hud/ui_button_sounds.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<UISoundPlayer> UISoundPlayer::fields{{"button", &UISoundPlayer::button}};

const engine::FieldTable<UIButtonSounds> UIButtonSounds::fields{{"button", &UIButtonSounds::button},
                                                                {"refusedSound", &UIButtonSounds::refusedSound},
                                                                {"alwaysRefused", &UIButtonSounds::alwaysRefused},
                                                                {"clickEnabled", &UIButtonSounds::clickEnabled},
                                                                {"enterEnabled", &UIButtonSounds::enterEnabled},
                                                                {"selectEnabled", &UIButtonSounds::selectEnabled},
                                                                {"submitEnabled", &UIButtonSounds::submitEnabled},
                                                                {"refusedWhenDisabled", &UIButtonSounds::refusedWhenDisabled}};

const engine::FieldTable<DisabledClickSound> DisabledClickSound::fields{{"sound", &DisabledClickSound::sound},
                                                                        {"button", &DisabledClickSound::button}};

void UISoundPlayer::OnPointerClick(engine::PointerEventData&) {
  if (Interactable()) PlayUiSound(kUiClickSound);
}
void UISoundPlayer::OnPointerEnter(engine::PointerEventData&) {
  if (Interactable()) PlayUiSound(kUiHoverSound);
}
void UISoundPlayer::OnSelect(engine::BaseEventData&) {
  if (Interactable()) PlayUiSound(kUiHoverSound);
}
void UISoundPlayer::OnSubmit(engine::BaseEventData&) {
  if (Interactable()) PlayUiSound(kUiClickSound);
}
void UISoundPlayer::PlaySound(const std::string& name) { PlayUiSound(name.c_str()); }

void UIButtonSounds::Press() {
  if (!button) return;
  // alwaysRefused wins over the button's own state: a usable button with it set plays the refused
  // sound. A disabled button with neither flag set stays silent.
  if (button->interactable() && !alwaysRefused) {
    PlayUiSound(kUiClickSound);
  } else if (refusedWhenDisabled || alwaysRefused) {
    PlayUiSound(refusedSound.c_str());
  }
}

void UIButtonSounds::Hover() {
  // alwaysRefused is not looked at here, so a button that refuses every press still gives its
  // hover sound while it is interactable.
  if (button && button->interactable()) PlayUiSound(kUiHoverSound);
}

void UIButtonSounds::OnPointerClick(engine::PointerEventData&) {
  if (clickEnabled) Press();
}
void UIButtonSounds::OnPointerEnter(engine::PointerEventData&) {
  if (enterEnabled) Hover();
}
void UIButtonSounds::OnSelect(engine::BaseEventData&) {
  if (selectEnabled) Hover();
}
void UIButtonSounds::OnSubmit(engine::BaseEventData&) {
  if (submitEnabled) Press();
}
// Plays the named sound whatever the button's state and the event switches are.
void UIButtonSounds::PlaySound(const std::string& name) { PlayUiSound(name.c_str()); }

void DisabledClickSound::OnPointerClick(engine::PointerEventData&) {
  // The button must be set and not interactable; with no button assigned, a click makes no sound.
  if (button && !button->interactable()) PlayUiSound(sound.c_str());
}
void DisabledClickSound::PlaySound(const std::string& name) { PlayUiSound(name.c_str()); }

ENGINE_COMPONENT(UISoundPlayer);
ENGINE_COMPONENT(UIButtonSounds);
ENGINE_COMPONENT(DisabledClickSound);

}  // namespace game
