// The boss bar stack: which entry each enemy's bar takes, how a front entry that closes takes a
// later bar, what waits for an entry, and the fills that follow an enemy's health.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/arena/game_manager.h"
#include "src/core/other_tables.h"
#include "src/enemies/enemy.h"
#include "src/hud/boss_bar_queue.h"
#include "tests/src/core/game_state_fixture.h"
#include "tests/support/default_texts.h"

namespace game {
namespace {

using engine::Ref;

// A kind of the default bestiary, which names it.
constexpr int kNamedKind = 47;

class BossBarQueueTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    testing::LoadDefaultTexts();
    engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/level/game_manager"));
    ASSERT_TRUE(GameState::game_manager && GameState::game_manager->bestiary_table);
  }
  // A queue of `templates` bars laid out as the HUD's: each root holds the trail first, the main
  // fill and the name last.
  void MakeQueue(int templates) {
    queue = MakeWith<BossBarQueue>("queue");
    for (int k = 0; k < templates; ++k) {
      auto root = MakeObject("bar" + std::to_string(k), queue->transform());
      MakeWith<engine::Image>("trail", root->transform());
      queue->barTemplates.push_back(MakeWith<engine::Image>("fill", root->transform()));
      MakeWith<engine::TextMeshProUGUI>("name", root->transform());
      root->SetActive(false);
    }
    Step();  // the queue's start binds its entries
  }
  Ref<Enemy> Boss(const std::string& name, float health = 100) {
    auto e = MakeWith<Enemy>(name);
    e->kind_id = kNamedKind;
    e->max_health = 100;
    e->health = health;
    return e;
  }
  // The enemy each entry shows, null for a closed one.
  std::vector<Ref<Enemy>> Shown() const {
    std::vector<Ref<Enemy>> out;
    for (const BossBar& e : queue->entries) out.push_back(e.bar_root->active_self() ? e.boss : Ref<Enemy>{});
    return out;
  }
  float Fill(int entry) const { return queue->entries[static_cast<std::size_t>(entry)].boss_health_bar_image_fill->fill_amount(); }
  Ref<BossBarQueue> queue;
};

struct PromotionCase {
  const char* name;
  int templates;
  int enemies;  // A, B, C, ... shown in this order
  std::vector<int> shown_after;  // by entry: the enemy's index, -1 for a closed entry
  std::vector<bool> filling_in;  // by entry, after the frame
};

class Promotion : public BossBarQueueTest, public ::testing::WithParamInterface<PromotionCase> {};

// B (entry 1) dies. With three or more bars still open, the first open later bar moves into the
// front at once (both fills at its health); an enemy that waited gets the entry first, filling in.
TEST_P(Promotion, AFrontEntryThatClosesTakesTheFirstLaterBar) {
  const PromotionCase& c = GetParam();
  MakeQueue(c.templates);
  std::vector<Ref<Enemy>> enemies;
  for (int i = 0; i < c.enemies; ++i) {
    enemies.push_back(Boss(std::string(1, static_cast<char>('A' + i)), 40.0f + static_cast<float>(i)));
    queue->Show(enemies.back(), false);
  }
  Step(120);  // every bar has filled in
  enemies[1]->is_alive = false;
  Step();
  std::vector<Ref<Enemy>> expected;
  for (int i : c.shown_after) expected.push_back(i < 0 ? Ref<Enemy>{} : enemies[static_cast<std::size_t>(i)]);
  EXPECT_EQ(Shown(), expected);
  for (std::size_t k = 0; k < c.filling_in.size(); ++k) {
    EXPECT_EQ(queue->entries[k].filling_in, c.filling_in[k]) << "entry " << k;
    if (!c.filling_in[k] && expected[k]) {
      EXPECT_FLOAT_EQ(Fill(static_cast<int>(k)), expected[k]->health / 100) << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Promotion,
    ::testing::Values(PromotionCase{"four_bars", 4, 4, {0, 3, 2, -1}, {false, false, false, false}},
                      // E takes entry 1 filling in; D leaves entry 3 and comes back to it at once.
                      PromotionCase{"four_bars_and_one_waiting", 4, 5, {0, 4, 2, 3}, {false, true, false, false}},
                      // No later entries: the waiting D takes B's place with the fill-in.
                      PromotionCase{"three_bars", 3, 4, {0, 3, 2}, {false, true, false}}),
    [](const ::testing::TestParamInfo<PromotionCase>& info) { return std::string(info.param.name); });

TEST_F(BossBarQueueTest, ABarFillsInFollowsTheHealthWithItsTrailAndNamesTheEnemy) {
  MakeQueue(4);
  Ref<Enemy> a = Boss("A");
  queue->Show(a, false);
  const BossBar& bar = queue->entries[0];
  EXPECT_EQ(bar.boss_name_text->text(),
            Localization::Translate({}, GameState::game_manager->bestiary_table->Get(EnemyKind{kNamedKind}).name));
  EXPECT_FALSE(bar.boss_name_text->text().empty());
  Step(30);
  EXPECT_NEAR(Fill(0), 0.5f, 0.02f) << "one full bar a second";
  // A hit during the fill-in: the main fill jumps to the health, the trail catches up from full.
  a->health = 70;
  Step();
  EXPECT_FALSE(bar.filling_in);
  EXPECT_FLOAT_EQ(Fill(0), 0.7f);
  EXPECT_FLOAT_EQ(bar.trail_start, 1.0f);
  Step(30);
  EXPECT_GT(bar.trail_image_fill->fill_amount(), 0.7f);
  EXPECT_LT(bar.trail_image_fill->fill_amount(), 1.0f);
  Step(40);
  EXPECT_NEAR(bar.trail_image_fill->fill_amount(), 0.7f, 1e-5f) << "caught up within a second";
  a->is_alive = false;
  Step();
  EXPECT_FALSE(bar.bar_root->active_self());
  EXPECT_EQ(queue->visibleCount, 0);
}

TEST_F(BossBarQueueTest, WaitingEnemiesThatDiedAreSkippedAndTheSameEnemyGetsOneBar) {
  MakeQueue(2);
  Ref<Enemy> a = Boss("A");
  Ref<Enemy> c = Boss("C");
  Ref<Enemy> gone = Boss("gone");
  Ref<Enemy> b = Boss("B");
  for (const Ref<Enemy>& e : {a, c, gone, b}) queue->Show(e, false);
  // A pooled enemy comes back as the same object: it waits once per life.
  queue->Show(b, false);
  gone->is_alive = false;
  a->is_alive = false;
  Step();
  EXPECT_EQ(Shown(), (std::vector<Ref<Enemy>>{b, c})) << "the dead one that waited gets no bar";
  c->is_alive = false;
  Step();
  EXPECT_EQ(Shown(), (std::vector<Ref<Enemy>>{b, Ref<Enemy>{}})) << "B's second wait finds its bar open";
  EXPECT_EQ(queue->PendingCount(), 0u);
}

TEST_F(BossBarQueueTest, AnEnemyThatDiesTheFrameItIsShownClosesAtTheNextUpdate) {
  MakeQueue(2);
  Ref<Enemy> a = Boss("A");
  queue->Show(a, false);
  a->is_alive = false;
  EXPECT_TRUE(queue->entries[0].bar_root->active_self());
  Step();
  EXPECT_FALSE(queue->entries[0].bar_root->active_self());
}

// Every enemy of the field opens a bar, and the pooled ones come back for life after life: the
// waiting list holds each living enemy once, however many lives went by.
TEST_F(BossBarQueueTest, TheWaitingListStaysAsLongAsTheLivingEnemiesWhoWait) {
  MakeQueue(4);
  std::vector<Ref<Enemy>> field;
  for (int i = 0; i < 4; ++i) queue->Show(Boss("front"), false);
  for (int i = 0; i < 10; ++i) field.push_back(Boss("pooled"));
  for (int life = 0; life < 50; ++life)
    for (const Ref<Enemy>& e : field) queue->Show(e, false);
  EXPECT_LE(queue->PendingCount(), 2 * BossBarQueue::kPendingCapacity + field.size());
}

}  // namespace
}  // namespace game
