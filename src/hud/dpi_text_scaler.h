#pragma once
// Resizes a text from the player's text-size setting and the screen's pixel density, and again
// whenever the settings menu broadcasts a new size through the scene's ListenerRegistry.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "src/hud/listener_registry.h"

namespace game {

class DpiTextScaler : public engine::Behaviour, public IBroadcastListener {
 public:
  // Settings of this size and more are large: they take the large minimum and maximum.
  static constexpr int kLargeSetting = 12;

  engine::Ref<engine::TMP_Text> text;
  bool alwaysScale = false;  // scale even below the editor size
  float sizeFactorA = 0.0f;  // each enters as (1 + factor)
  float sizeFactorB = 0.0f;
  bool largeMinFollows = false;  // large settings: the auto-size minimum follows the size
  float largeMinSize = 0.0f;     // 0 = not used
  float largeMaxSize = 0.0f;
  bool deckMinFollows = false;   // the same switch on a Steam Deck
  float deckMinSize = 0.0f;
  float deckMaxSize = 0.0f;
  float appliedSize = 0.0f;  // the last computed size
  float editorSize = 0.0f;   // the text's sizes as authored, taken at wake
  float editorMaxSize = 0.0f;
  float editorMinSize = 0.0f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  // Leaves the registry, so that no broadcast reaches a destroyed scaler.
  void OnDestroy() override;
  void OnBroadcast(float value) override { ApplyScale(value); }

  // s x (1 + boost) x dpi / 72 x both factors; the boost grows from 0 at setting 9 to 1 at 12, and a
  // screen that reports no density counts as 96 dpi.
  float ComputeFontSize(float setting) const;
  void ApplyScale(float setting);

  static const engine::FieldTable<DpiTextScaler> fields;
};

}  // namespace game
