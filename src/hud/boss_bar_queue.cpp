#include "src/hud/boss_bar_queue.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/other_tables.h"
#include "src/enemies/enemy.h"

namespace game {

const engine::FieldTable<BossBarQueue> BossBarQueue::fields{{"barTemplates", &BossBarQueue::barTemplates}};
ENGINE_COMPONENT(BossBarQueue);

namespace {

bool Alive(const Enemy* enemy) { return enemy != nullptr && enemy->is_alive; }

float HealthRatio(const Enemy& enemy) { return enemy.max_health != 0 ? enemy.health / enemy.max_health : 0.0f; }

void SetFill(const engine::Ref<engine::Image>& image, float fill) {
  if (image) image->set_fill_amount(fill);
}

float FillOf(const engine::Ref<engine::Image>& image) { return image ? image->fill_amount() : 0.0f; }

}  // namespace

void BossBarQueue::Start() {
  entries.assign(barTemplates.size(), BossBar{});
  for (std::size_t i = 0; i < barTemplates.size(); ++i) BindEntry(static_cast<int>(i), barTemplates[i]);
  pending.clear();
  pending.reserve(kPendingCapacity);
  pending_head_ = 0;
  compact_at_ = 2 * kPendingCapacity;
}

int BossBarQueue::FindFreeEntry() const {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const BossBar& e = entries[i];
    if (!e.bar_root || !e.bar_root->active_self()) return static_cast<int>(i);
  }
  return -1;
}

void BossBarQueue::Show(engine::Ref<Enemy> target, bool immediate) {
  Enemy* enemy = target.get();
  if (enemy == nullptr) return;
  const int i = FindFreeEntry();
  if (i < 0) {
    pending.push_back(target);
    if (PendingCount() >= compact_at_) CompactPending();
    return;
  }
  BossBar& e = entries[static_cast<std::size_t>(i)];
  e.in_use = true;
  e.boss = target;
  if (e.bar_root) e.bar_root->SetActive(true);
  if (immediate) {
    const float ratio = HealthRatio(*enemy);
    SetFill(e.trail_image_fill, ratio);
    SetFill(e.boss_health_bar_image_fill, ratio);
    e.filling_in = false;
    e.last_health = enemy->health;
  } else {
    // A bar opened below full health gets the real health at the next update: the main fill jumps
    // to it and the trail starts from full.
    SetFill(e.boss_health_bar_image_fill, 0.0f);
    e.fill_timer = 0.0f;
    e.filling_in = true;
    e.last_health = enemy->max_health;
  }
  if (e.boss_name_text) {
    const GameManager* gm = GameState::game_manager.get();
    const BestiaryTable* bestiary = gm != nullptr ? gm->bestiary_table.get() : nullptr;
    if (bestiary != nullptr) {
      // Read in place: the record holds its texts; a kind with no record has the empty name.
      const Bestiary* record = bestiary->map.Get(static_cast<EnemyKind>(enemy->kind_id));
      Localization::SetText(e.boss_name_text, record != nullptr ? std::string_view(record->name) : std::string_view());
    }
  }
  ++visibleCount;
}

void BossBarQueue::BindEntry(int index, engine::Ref<engine::Image> bar_template) {
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  BossBar& e = entries[static_cast<std::size_t>(index)];
  e.boss_health_bar_image_fill = bar_template;
  e.bar_root = {};
  e.trail_image_fill = {};
  e.boss_name_text = {};
  if (!bar_template) return;
  const engine::Ref<engine::Transform> root = bar_template->transform()->parent();
  if (!root) return;
  e.bar_root = root->game_object();
  const int n = root->child_count();
  if (n > 0) {
    e.trail_image_fill = root->GetChild(0)->GetComponent<engine::Image>();
    e.boss_name_text = root->GetChild(n - 1)->GetComponent<engine::TMP_Text>();
  }
  SetFill(e.trail_image_fill, 1.0f);
}

void BossBarQueue::FreeEntry(int index) {
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  if (const engine::Ref<engine::GameObject>& root = entries[static_cast<std::size_t>(index)].bar_root) root->SetActive(false);
  entries[static_cast<std::size_t>(index)] = BossBar{};
  BindEntry(index, index < static_cast<int>(barTemplates.size()) ? barTemplates[static_cast<std::size_t>(index)]
                                                                  : engine::Ref<engine::Image>{});
  --visibleCount;
  if (engine::Ref<Enemy> next = TakePending()) Show(next, false);
}

void BossBarQueue::ApplyHealth(float ratio, int index) {
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  BossBar& e = entries[static_cast<std::size_t>(index)];
  SetFill(e.boss_health_bar_image_fill, ratio);
  // The progress is kept: a hit during a catch-up only shortens the rest of it.
  e.trail_start = FillOf(e.trail_image_fill);
  e.trailing = true;
  e.filling_in = false;
}

bool BossBarQueue::IsShown(const Enemy* enemy) const {
  for (const BossBar& e : entries)
    if (e.in_use && e.boss.get() == enemy) return true;
  return false;
}

engine::Ref<Enemy> BossBarQueue::TakePending() {
  // An enemy that died while it waited has no bar to show. A pooled enemy comes back as the same
  // object, so a wait from an earlier life may name an enemy whose bar is open already.
  while (pending_head_ < pending.size()) {
    engine::Ref<Enemy> next = std::move(pending[pending_head_++]);
    if (Alive(next.get()) && !IsShown(next.get())) return next;
  }
  pending.clear();
  pending_head_ = 0;
  return {};
}

void BossBarQueue::CompactPending() {
  // Only the waits of living enemies, each enemy once, in their first place: every life of a
  // pooled enemy queues it again, so without this the list would grow with every spawn.
  scratch_.clear();
  for (std::size_t k = pending_head_; k < pending.size(); ++k)
    if (Alive(pending[k].get())) scratch_.push_back({pending[k].get(), k});
  std::sort(scratch_.begin(), scratch_.end());
  keep_.assign(pending.size(), 0);
  for (std::size_t k = 0; k < scratch_.size(); ++k)
    if (k == 0 || scratch_[k].first != scratch_[k - 1].first) keep_[scratch_[k].second] = 1;
  std::size_t out = 0;
  for (std::size_t k = pending_head_; k < pending.size(); ++k)
    if (keep_[k] != 0) pending[out++] = std::move(pending[k]);
  pending.resize(out);
  pending_head_ = 0;
  compact_at_ = std::max(2 * kPendingCapacity, 2 * out);
}

void BossBarQueue::Update() {
  const float dt = engine::Time::delta_time();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].in_use) continue;
    const Enemy* boss = entries[i].boss.get();
    if (!Alive(boss)) {
      FreeEntry(static_cast<int>(i));
      // A front entry that closed takes the first open later bar, at once.
      if (visibleCount >= kFrontEntries && static_cast<int>(i) < kFrontEntries) {
        for (std::size_t j = kFrontEntries; j < entries.size(); ++j) {
          if (!entries[j].bar_root || !entries[j].bar_root->active_self()) continue;
          const engine::Ref<Enemy> moved = entries[j].boss;
          FreeEntry(static_cast<int>(j));
          Show(moved, true);
          break;
        }
      }
      continue;
    }
    BossBar& e = entries[i];
    if (e.last_health != boss->health) {
      ApplyHealth(HealthRatio(*boss), static_cast<int>(i));
      e.last_health = boss->health;
    }
    if (e.filling_in) {
      // One full bar per second, up to the health.
      e.fill_timer += dt;
      const float ratio = HealthRatio(*boss);
      if (e.fill_timer >= ratio) {
        e.fill_timer = ratio;
        e.filling_in = false;
      }
      SetFill(e.boss_health_bar_image_fill, e.fill_timer);
    }
    if (e.trailing) {
      SetFill(e.trail_image_fill, engine::Mathf::Lerp(e.trail_start, FillOf(e.boss_health_bar_image_fill),
                                                      engine::Mathf::Clamp01(e.trail_progress)));
      e.trail_progress += dt;
      if (e.trail_progress > 1.0f) {
        e.trailing = false;
        e.trail_progress = 0.0f;
      }
    }
  }
}

}  // namespace game
