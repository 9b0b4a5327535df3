// Small operations of the player that other parts of the game call: weapon tracers, the screen
// flash, the fade overlay, read-outs of the run clock, the play-time achievements and the roll of
// an inventory item drop.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/math/random.h"
#include "engine/render/renderer.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/other_tables.h"
#include "src/player/player_attachments.h"
#include "src/player/player_content_names.h"
#include "src/player/player_controller.h"
#include "src/profile/achievement_registry.h"
#include "src/scene/inventory_screen.h"

namespace game {

void PlayerController::ApplyWeaponTracer(engine::Vector3 from, engine::Vector3 to, engine::Color colour, float life,
                                         float width) {
  if (tracer_objects.empty()) return;
  if (tracer_index < 0 || static_cast<size_t>(tracer_index) >= tracer_objects.size()) tracer_index = 0;
  const size_t i = static_cast<size_t>(tracer_index);
  if (engine::GameObject* tracer = tracer_objects[i].get()) {
    tracer->SetActive(true);
    if (i < tracer_timers.size()) tracer_timers[i] = life;
    engine::Transform& t = *tracer->transform();
    t.set_position((from + to) * 0.5f);
    // A unit cylinder along its y axis, laid along the shot.
    t.set_rotation(engine::Quaternion::LookRotation(from - to));
    t.Rotate(engine::Vector3{90.0f, 0.0f, 0.0f});
    t.set_local_scale({width, engine::Vector3::Distance(from, to) / 2.0f, width});
    if (engine::Ref<engine::Renderer> renderer = tracer->GetComponent<engine::Renderer>()) {
      if (engine::Ref<engine::Material> material = renderer->material()) {
        material->EnableKeyword(player_content::kTracerKeyword);
        material->SetColor(player_content::kTracerColorProperty, colour);
      }
    }
  }
  // A tracer without life is overwritten by the next one.
  if (life > 0.0f) tracer_index = (tracer_index + 1) % static_cast<int>(tracer_objects.size());
}

void PlayerController::UpdateFlash(float delta) {
  if (flash_active) {
    if (flash_amount <= 1.0f) flash_amount += delta;
  } else if (flash_amount >= 0.0f) {
    flash_amount -= delta;
  }
  if (PlayerAttachments* a = attachments.get(); a != nullptr && a->flash_material)
    a->flash_material->SetFloat(player_content::kFlashProperty, flash_amount);
}

void PlayerController::HideFadeOverlay() {
  if (engine::Graphic* image = fade_image.get()) {
    engine::Color c = image->color();
    c.a = 0.0f;
    image->set_color(c);
    image->set_enabled(false);
  }
  if (fade_object) fade_object->SetActive(false);
}

int PlayerController::GetCurveValue(int n) {
  if (n < 7) return 10 * n + 30;
  if (n < 10) return 12 * n + 60;
  if (n < 15) return 16 * n + 90;
  if (n < 20) return 22 * n + 120;
  if (n < 25) return 30 * n + 160;
  if (n < 30) return 40 * n + 220;
  return 105 * n + 30;
}

int PlayerController::FindSoonestTimedEffect(engine::Ref<engine::Object> object, bool& found) const {
  found = false;
  size_t soonest = 0;
  for (size_t i = 0; i < timed_effects.size(); ++i) {
    if (timed_effects[i].time_left < timed_effects[soonest].time_left) soonest = i;
    if (object && timed_effects[i].touched.get() == object.get()) found = true;
  }
  return static_cast<int>(soonest);
}

int PlayerController::RollInventoryItem() {
  static constexpr std::array<float, 5> kRarityWeight{0.55f, 0.225f, 0.125f, 0.075f, 0.025f};
  constexpr int kItems = 29;
  std::array<float, kItems> weight{};
  std::array<size_t, kItems> rarity_of{};
  std::array<int, 5> per_rarity{};
  float total = 0.0f;
  for (int key = 0; key < kItems; ++key) {
    // The record's droppable flag makes it rollable, its first value is its rarity and its
    // second the item that blocks it.
    const Inventory_item item = InventoryScreen::ItemOf(key);
    if (!item.counted) continue;
    // A rarity outside the table has no weight to roll with.
    if (item.value_a < 0 || item.value_a >= static_cast<int>(kRarityWeight.size())) continue;
    if (InventoryScreen::HasItem(key) && !(item.stackable && InventoryScreen::HasFewerThan(key, 3))) continue;
    if (item.value_b != 0 && InventoryScreen::HasItem(item.value_b)) continue;
    if (InventoryScreen::IsKeyListed(key)) continue;
    const size_t rarity = static_cast<size_t>(item.value_a);
    weight[static_cast<size_t>(key)] = kRarityWeight[rarity];
    rarity_of[static_cast<size_t>(key)] = rarity;
    if (per_rarity[rarity]++ == 0) total += kRarityWeight[rarity];
  }
  // Each rarity shares its weight among its items; item 0 counts towards the total but never drops.
  float sum = 0.0f;
  std::array<float, kItems> running{};
  for (int key = 1; key < kItems; ++key) {
    const size_t k = static_cast<size_t>(key);
    if (weight[k] <= 0.0f) continue;
    sum += weight[k] / static_cast<float>(per_rarity[rarity_of[k]]) / total;
    running[k] = sum;
  }
  const float draw = engine::Random::Range(0.0f, 0.99f);
  for (int key = 1; key < kItems; ++key) {
    const size_t k = static_cast<size_t>(key);
    if (weight[k] > 0.0f && running[k] > draw) return key;
  }
  return 0;
}

}  // namespace game
