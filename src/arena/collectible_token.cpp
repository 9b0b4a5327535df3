/*
 * Ties a scene object to one stored flag. Start shows or hides the object by that flag, and
 * Collect, reached through the player's trigger contact or the "Collect" message, sets it and
 * saves. Both begin with the same guard, so a token that is inactive or has no flag changes
 * nothing.
 */
#include "src/arena/collectible_token.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"

namespace game {

const engine::FieldTable<CollectibleToken> CollectibleToken::fields{
    {"token_object", &CollectibleToken::token_object},
    {"active", &CollectibleToken::active},
    {"reset_unless_complete", &CollectibleToken::reset_unless_complete},
    {"index", &CollectibleToken::index}};
const engine::MessageTable<CollectibleToken> CollectibleToken::messages{{"Collect", &CollectibleToken::Collect}};
ENGINE_COMPONENT(CollectibleToken);

bool CollectibleToken::HasFlag() const {
  return index >= 0 && index < static_cast<int>(GameState::settings.collectible_flags.size());
}

bool CollectibleToken::AllCollected() {
  const auto& flags = GameState::settings.collectible_flags;
  // Fewer than 16 stored flags count as an incomplete set, which also keeps the loop within the
  // array.
  if (static_cast<int>(flags.size()) < kTokenCount) return false;
  for (int i = 0; i < kTokenCount; ++i) {
    if (!flags[static_cast<std::size_t>(i)]) return false;
  }
  return true;
}

void CollectibleToken::Start() {
  if (!active || !HasFlag()) return;
  auto flag = GameState::settings.collectible_flags[static_cast<std::size_t>(index)];
  if (reset_unless_complete && !AllCollected()) flag = false;
  if (token_object) token_object->SetActive(!flag);
}

void CollectibleToken::Collect() {
  // HasFlag has to pass before the index is used, since the index is a scene value and may lie
  // outside the array.
  if (!active || !HasFlag()) return;
  GameState::settings.collectible_flags[static_cast<std::size_t>(index)] = true;
  if (token_object) token_object->SetActive(false);
  GameState::SaveSettings();
}

void CollectibleToken::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (other && other->game_object()->tag() == EnemyManager::kPlayerTag) Collect();
}

}  // namespace game
