/*
 * Sets a text's font from the stored language number, used either as an index into the component's
 * own list or as a key into the localisation's table. Both operations pass through HasEntry first,
 * so an index out of range or a missing text changes nothing.
 */
#include "src/hud/language_font_switcher.h"

#include "engine/core/component_registry.h"
#include "engine/core/message_table.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"

namespace game {

const engine::FieldTable<LanguageFont> LanguageFont::fields{
    {"language", &LanguageFont::language}, {"material", &LanguageFont::material}, {"font", &LanguageFont::font}};
const engine::FieldTable<LanguageFontSwitcher> LanguageFontSwitcher::fields{{"text", &LanguageFontSwitcher::text},
                                                                            {"fonts", &LanguageFontSwitcher::fonts}};
const engine::MessageTable<LanguageFontSwitcher> LanguageFontSwitcher::messages{
    {"ApplyListFont", &LanguageFontSwitcher::ApplyListFont},
    {"ApplyLanguageFont", &LanguageFontSwitcher::ApplyLanguageFont}};
ENGINE_COMPONENT(LanguageFontSwitcher);

void LanguageFontSwitcher::Awake() {
  if (!text) text = GetComponent<engine::TMP_Text>();
}

bool LanguageFontSwitcher::HasEntry(int& index) const {
  // Written even when the result is false, so callers use it only after a true result. With three
  // fonts, languages 0 to 2 pass.
  index = GameState::options.language;
  return index >= 0 && index < static_cast<int>(fonts.size()) && text;
}

void LanguageFontSwitcher::ApplyListFont() {
  if (int i = 0; HasEntry(i)) text->set_font(fonts[static_cast<std::size_t>(i)].font);
}

void LanguageFontSwitcher::ApplyLanguageFont() {
  int i = 0;
  // The table route also needs an entry in the component's own list, although the font comes from
  // the table.
  if (!HasEntry(i) || !Localization::Registry) return;
  Language_Settings settings;
  // A language the table does not hold leaves the current font in place.
  if (Localization::Registry->language_settings.TryGetValue(static_cast<GameLanguage>(i), settings))
    text->set_font(settings.font_asset);
}

}  // namespace game
