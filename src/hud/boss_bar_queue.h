#pragma once
// The HUD's stack of enemy health bars. Each entry shows one enemy's name and health as a fill with
// a trailing second fill: it fills in when it opens, follows the enemy's health and closes when the
// enemy dies. The first three entries are the front ones: when one of them closes while three or
// more bars are still open, the first open later bar moves into it. Enemies that find every entry
// taken wait, oldest first, and get the next entry that closes.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace game {

class Enemy;

// One bar entry; its parts are found from its template, the main fill image.
struct BossBar {
  bool in_use = false;
  engine::Ref<engine::Image> boss_health_bar_image_fill;  // the template
  engine::Ref<engine::GameObject> bar_root;  // the template's parent; active exactly while open
  engine::Ref<Enemy> boss;
  float last_health = 0.0f;  // the health last applied to the fills
  float fill_timer = 0.0f;   // the opening animation's fill
  bool filling_in = false;
  bool trailing = false;
  engine::Ref<engine::Image> trail_image_fill;  // bar_root's first child
  float trail_start = 0.0f;
  float trail_progress = 0.0f;  // 0..1
  engine::Ref<engine::TMP_Text> boss_name_text;  // bar_root's last child
};

class BossBarQueue : public engine::Behaviour {
 public:
  // The entries that a later bar moves into when they close.
  static constexpr int kFrontEntries = 3;
  static constexpr std::size_t kPendingCapacity = 20;

  std::vector<engine::Ref<engine::Image>> barTemplates;
  std::vector<BossBar> entries;  // one per template, built at start-up
  int visibleCount = 0;
  // Enemies waiting for an entry, oldest first (from the first not yet taken).
  std::vector<engine::Ref<Enemy>> pending;

  // Opens a bar for the enemy in the first closed entry, or queues it when every entry is open.
  // Not immediate: the bar fills in; immediate: both fills take the enemy's health at once.
  void Show(engine::Ref<Enemy> target, bool immediate);
  // Closes the entry and gives it to the oldest waiting enemy that still lives.
  void FreeEntry(int index);
  // (Re)builds the entry's references from its template; the trailing fill goes full.
  void BindEntry(int index, engine::Ref<engine::Image> bar_template);
  // The main fill takes the ratio and the trailing fill starts catching up from where it is.
  void ApplyHealth(float ratio, int index);
  // The first closed entry, -1 when all are open.
  int FindFreeEntry() const;
  // Enemies still waiting (dead ones are dropped as they come to the front or the list compacts).
  std::size_t PendingCount() const { return pending.size() - pending_head_; }

  void Start() override;
  void Update() override;

  static const engine::FieldTable<BossBarQueue> fields;

 private:
  // The oldest waiting enemy that is still alive and has no open entry; null when none.
  engine::Ref<Enemy> TakePending();
  // Drops dead and repeated entries once the list has doubled since it was last compacted.
  void CompactPending();
  bool IsShown(const Enemy* enemy) const;

  std::size_t pending_head_ = 0;
  std::size_t compact_at_ = 2 * kPendingCapacity;
  // Reused by the compaction, which then allocates nothing once they have grown.
  std::vector<std::pair<const Enemy*, std::size_t>> scratch_;
  std::vector<char> keep_;
};

}  // namespace game
