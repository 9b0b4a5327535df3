/*
 * Sizes a text for the player's setting and the screen's density. Awake records the authored
 * sizes, enabling applies the stored setting, and broadcasts apply the value they carry.
 * ApplyScale either restores the authored sizes or sets the computed one, then adjusts the
 * auto-size limits for large settings and the Steam Deck.
 */
#include "src/hud/dpi_text_scaler.h"

#include "engine/app/screen.h"
#include "engine/core/component_registry.h"
#include "engine/math/mathf.h"
#include "src/core/game_state.h"
#include "src/core/platform_service.h"

namespace game {

const engine::FieldTable<DpiTextScaler> DpiTextScaler::fields{
    {"text", &DpiTextScaler::text},
    {"alwaysScale", &DpiTextScaler::alwaysScale},
    {"sizeFactorA", &DpiTextScaler::sizeFactorA},
    {"sizeFactorB", &DpiTextScaler::sizeFactorB},
    {"largeMinFollows", &DpiTextScaler::largeMinFollows},
    {"largeMinSize", &DpiTextScaler::largeMinSize},
    {"largeMaxSize", &DpiTextScaler::largeMaxSize},
    {"deckMinFollows", &DpiTextScaler::deckMinFollows},
    {"deckMinSize", &DpiTextScaler::deckMinSize},
    {"deckMaxSize", &DpiTextScaler::deckMaxSize},
};
ENGINE_COMPONENT(DpiTextScaler);

namespace {

// The boost's setting range: none at 9 and below, double size from 12 on.
constexpr float kBoostStart = 9.0f;
constexpr float kBoostRange = 3.0f;
constexpr float kPointsPerInch = 72.0f;
constexpr float kFallbackDpi = 96.0f;

bool OnSteamDeck() { return GameState::platform_services && GameState::platform_services->IsSteamDeck(); }

}  // namespace

// Has to run before the first ApplyScale, which overwrites the sizes read here.
void DpiTextScaler::Awake() {
  if (!text) return;
  editorSize = text->font_size();
  editorMaxSize = text->font_size_max();
  editorMinSize = text->font_size_min();
}

// Registration lasts until destruction rather than until disable, so a disabled scaler can still
// be resized by a broadcast.
void DpiTextScaler::Start() {
  if (ListenerRegistry* registry = GameState::listener_registry.get())
    registry->Register(engine::Ref<engine::Behaviour>(this));
}

void DpiTextScaler::OnEnable() { ApplyScale(static_cast<float>(GameState::options.ui_text_scale)); }

void DpiTextScaler::OnDestroy() {
  if (ListenerRegistry* registry = GameState::listener_registry.get())
    registry->Unregister(engine::Ref<engine::Behaviour>(this));
}

float DpiTextScaler::ComputeFontSize(float setting) const {
  float dpi = engine::Screen::dpi();
  if (dpi == 0.0f) dpi = kFallbackDpi;
  // At 96 dpi with both factors 0, setting 9 has boost 0 and gives 12, 10.5 has boost 0.5 and
  // gives 21, and 12 has boost 1 and gives 32.
  const float boost = engine::Mathf::Clamp01((setting - kBoostStart) / kBoostRange);
  return setting * (1.0f + boost) * (dpi / kPointsPerInch) * (1.0f + sizeFactorA) * (1.0f + sizeFactorB);
}

void DpiTextScaler::ApplyScale(float setting) {
  if (!text) return;
  const int stored = GameState::options.ui_text_scale;
  // The stored setting decides whether to scale at all; the menu stores before it broadcasts.
  if (ComputeFontSize(static_cast<float>(stored)) < editorSize && !alwaysScale) {
    text->set_font_size(editorSize);
    text->set_font_size_min(editorMinSize);
    text->set_font_size_max(editorMaxSize);
    return;
  }
  const float size = ComputeFontSize(setting);
  appliedSize = size;
  text->set_font_size(size);
  text->set_font_size_max(size);
  const bool large = stored >= kLargeSetting;
  const bool deck = OnSteamDeck();
  if (!deck && !large) return;
  // Either flag is enough here, whether the deck or a large setting led to this point.
  if (largeMinFollows || deckMinFollows) text->set_font_size_min(size);
  if (deck) {
    if (deckMinSize != 0.0f) text->set_font_size_min(deckMinSize);
    if (deckMaxSize != 0.0f) text->set_font_size_max(deckMaxSize);
  }
  // The large limits are written last, so they win on a deck: with deckMaxSize 40 and largeMaxSize
  // 48, setting 12 ends with a maximum of 48.
  if (!large) return;
  if (largeMinSize != 0.0f) text->set_font_size_min(largeMinSize);
  if (largeMaxSize != 0.0f) text->set_font_size_max(largeMaxSize);
}

}  // namespace game
