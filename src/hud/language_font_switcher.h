#pragma once
// Gives a text the font of the language in use, either from its own per-language list or from the
// localisation's language table. Both operations are called from scene events.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"

namespace game {

struct LanguageFont {
  std::string language;  // the language's name, for the editor
  engine::Ref<engine::Material> material;
  engine::Ref<engine::TMP_FontAsset> font;  // the font used
  static const engine::FieldTable<LanguageFont> fields;
};

class LanguageFontSwitcher : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> text;
  std::vector<LanguageFont> fonts;  // one per language index

  // Takes the text of its own object when none is set.
  void Awake() override;
  void ApplyListFont();
  void ApplyLanguageFont();

  static const engine::FieldTable<LanguageFontSwitcher> fields;
  static const engine::MessageTable<LanguageFontSwitcher> messages;

 private:
  // The stored language, when it has an entry in `fonts` and the text exists.
  bool HasEntry(int& index) const;
};

}  // namespace game
