// The item card: the old and new values of an upgrade offer in variant B, plain values in variant
// A, the sell price, over-level bonuses, the rows particular to some weapons, the extra-slot row,
// upgrade rows, class bonus lines, the description forms, the compact card and the price arrow.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/modifier_record.h"
#include "src/core/weapon_tables.h"
#include "src/hud/game_hud.h"
#include "src/hud/stat_row_widget.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/run/upgrade_levels.h"
#include "src/run_ui/class_bonus_entry.h"
#include "src/run_ui/class_text_pair.h"
#include "src/run_ui/count_badge.h"
#include "src/run_ui/item_card.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/core/game_state_fixture.h"
#include "tests/support/default_texts.h"

namespace game {
namespace {

// Fills a card made from the real prefab with weapons invented by each test. Define writes a
// weapon into the tables, Box turns one of its levels into an offer, Fill draws it, and Value,
// Label and Shown read the rows back. One card is often filled several times in a test, which also
// checks that nothing of the previous fill remains.
class ItemCardTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // The damage shown passes through the run's modifiers, so a registry must exist, and the
    // counters start from zero for each test.
    RunModifiers::CreateForRun();
    RunModifiers::ResetRunCounters();
    testing::LoadDefaultTexts();
    manager = MakeWith<GameManager>("game manager");
    catalogue = engine::detail::NewObject<WeaponaryTable>();
    classes = engine::detail::NewObject<WeaponClassTable>();
    items = engine::detail::NewObject<WeaponItemTable>();
    stats = engine::detail::NewObject<WeaponStatsTable>();
    // The same item table hangs on both the manager and the player, so a weapon defined once is
    // found by either route.
    manager->weapon_item_table = items;
    GameState::weaponary_table = catalogue;
    GameState::weapon_class_table = classes;
    GameState::weapon_stats_table = stats;
    player = MakeWith<PlayerController>("player");
    player->set_enabled(false);
    player->hud = MakeWith<GameHud>("hud");
    // The two materials are separate objects so that a test can tell which one the frame took.
    player->hud->card_material = engine::detail::NewObject<engine::Material>();
    player->hud->card_material_rarity5 = engine::detail::NewObject<engine::Material>();
    player->weapon_item_table = items;
    player->upgrade_levels = std::make_shared<UpgradeLevels>();
    GameState::player = player;
    card = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/run_ui/item_card"))
               ->GetComponent<ItemCard>();
    // Variant B, with its old and new values, is the default here; the upgrade test switches to
    // variant A itself.
    GameState::stats.game_variant = 1;
  }
  void TearDown() override {
    RunModifiers::DestroyCurrent();
    // The registry and its host are static, so they are cleared before the base class releases the
    // objects of this test.
    RunModifiers::host = nullptr;
    RunModifiers::ResetRunCounters();
    GameStateTest::TearDown();
  }
  // Weapon `id` with stat lines, tags on its prefab and five level rows: row L has stat values
  // 10 L, L, 7 (rows 0, 1, 2) and the given upgrades.
  void Define(int id, std::vector<int> lines, std::vector<int> tags = {},
              std::vector<std::vector<UpgradeCount>> upgrades = {}) {
    Weaponary w;
    // Text keys have two digits: id 7 becomes weapon_07_name and id 54 becomes weapon_54_name.
    w.name = "weapon_" + std::string(id < 10 ? "0" : "") + std::to_string(id) + "_name";
    w.weapon_id = id;
    w.category = 1;
    w.stat_lines = lines;
    // The catalogue is keyed by id + 1, while the class and item tables below use the id itself.
    // Mixing them up would show the neighbouring weapon's name and stat lines.
    catalogue->map.SetItem(WeaponaryKey{id + 1}, w);
    auto prefab = MakeWith<WeaponBase>("prefab");
    // The tags are read from the weapon prefab, so each weapon gets one, even where the test needs
    // no tags.
    prefab->type_id = id;
    prefab->tag_ids = tags;
    prefab->game_object()->SetActive(false);
    classes->second_map.SetItem(WeaponId{id}, prefab->game_object());
    WeaponItemRecord record;
    for (int l = 1; l <= 5; ++l) {
      WeaponLevelRow row;
      // Level 3 thus has 30, 3 and 7: the first two rows differ between levels and the third never
      // does, which covers both forms of the comparison.
      row.stats.values = {10.0f * static_cast<float>(l), static_cast<float>(l), 7, 0, 0, 0, 0, 0, 0};
      // The upgrade list may be shorter than five; levels beyond its end have no upgrades.
      if (static_cast<std::size_t>(l - 1) < upgrades.size()) row.upgrades = upgrades[static_cast<std::size_t>(l - 1)];
      record.levels.push_back(row);
    }
    // Setting an item replaces an earlier entry, so a test may define the same id again or write
    // back a changed record.
    items->map.SetItem(WeaponId{id}, record);
  }
  // Levels count from 1 and the rows from 0. The level must lie between 1 and 5 and the weapon
  // must have been defined first.
  LevelUpBoxData Box(int id, int level) const {
    LevelUpBoxData box;
    box.weapon = id;
    box.level = level;
    box.level_row = items->Get(WeaponId{id}).levels[static_cast<std::size_t>(level - 1)];
    return box;
  }
  // Rows are counted from the top of the card: the weapon's stat lines come first, then its
  // upgrades.
  std::string Value(int row) const { return card->stat_rows[static_cast<std::size_t>(row)]->value_text->text(); }
  std::string Label(int row) const { return card->stat_rows[static_cast<std::size_t>(row)]->label_text->text(); }
  bool Shown(int row) const { return card->stat_rows[static_cast<std::size_t>(row)]->game_object()->active_self(); }

  engine::Ref<GameManager> manager;
  engine::Ref<WeaponaryTable> catalogue;
  engine::Ref<WeaponClassTable> classes;
  engine::Ref<WeaponItemTable> items;
  engine::Ref<WeaponStatsTable> stats;
  engine::Ref<PlayerController> player;
  engine::Ref<ItemCard> card;
};

// Ends with the colour tag still open; each expectation adds the new value and the closing tag.
const std::string kChange = " > <color=#7CFC00>";

// The offer is at level 4, so it is compared with the row of level 3. The two empty lists in
// Define stand for levels 1 and 2.
TEST_F(ItemCardTest, AnUpgradeOfferComparesWithTheLevelItRaises) {
  Define(20, {0, 1, 2}, {}, {{}, {}, {{WeaponUpgradeId{5}, 1}}, {{WeaponUpgradeId{5}, 1}, {WeaponUpgradeId{8}, 2}}});
  LevelUpBoxData box = Box(20, 4);
  box.is_upgrade = true;
  card->Fill(box, false);
  EXPECT_EQ(card->header_text->text(), "Upgrade");
  EXPECT_EQ(card->name_text->text(), "Acid Sprayer IV");
  EXPECT_EQ(card->rarity_text->text(), "Ranged weapon");
  // Rows that change show the level-3 value, the separator and the level-4 value.
  EXPECT_EQ(Value(0), "30" + kChange + "40</color>");
  EXPECT_EQ(Value(1), "3" + kChange + "4</color>");
  EXPECT_EQ(Value(2), "7") << "an unchanged row shows its value alone";
  EXPECT_EQ(Label(0), "Damage");
  // Upgrade 5 was in the level-3 row; upgrade 8 is new.
  EXPECT_EQ(Label(3), "<color=#FFFFFF>Projectile speed</color>");
  // An upgrade with a count of 1 shows no number; the new one below has a count of 2 and does.
  EXPECT_EQ(Value(3), "");
  EXPECT_EQ(Label(4), "<color=#7CFC00>NEW</color> <color=#FFFFFF>Fire rate</color>");
  EXPECT_EQ(Value(4), "2");
  EXPECT_TRUE(card->stat_rows[4]->has_tooltip);
  // The tooltip belongs to upgrade 8, so it must sit on the same row as that upgrade's label.
  EXPECT_EQ(card->stat_rows[4]->tooltip, "Fires faster.");
  // Three stat lines and two upgrades take rows 0 to 4, so row 5 is the first that must be hidden.
  EXPECT_FALSE(Shown(5));
  // The description marks what changed between the two levels.
  EXPECT_EQ(card->description_box->text(), "Acid burns with <color=#7CFC00>weak > solid</color> strength.");
  EXPECT_TRUE(card->second_frame->game_object()->active_self());
  // The palette is indexed from 0, so level 4 takes entry 3.
  EXPECT_EQ(card->frame_image->color(), card->rarity_palette[3]);
  EXPECT_EQ(card->frame_image->material(), player->hud->card_material);

  // Variant A: the compare row is the shown row, and the variant-A description.
  GameState::stats.game_variant = 0;
  // The same box is drawn again on the same card, so the separators and colour tags of the first
  // fill must disappear.
  card->Fill(box, false);
  EXPECT_EQ(Value(0), "40");
  EXPECT_EQ(Value(1), "4");
  EXPECT_EQ(card->rarity_text->text(), "Epic Ranged") << "the level's label and the category name";
  EXPECT_EQ(card->description_box->text(), "Acid burns with <mark>4</mark> strength.");
  EXPECT_EQ(card->name_text->text(), "Acid Sprayer IV");
}

// The second argument of Fill tells a carried weapon from an offer. For a carried one the upgrades
// come from the weapon's own counts, not from the level row.
TEST_F(ItemCardTest, ACarriedWeaponShowsThirtyPercentOfItsPriceAndItsOwnUpgrades) {
  Define(54, {0});
  auto weapon = MakeWith<WeaponBase>("held");
  weapon->type_id = 54;
  // The list is sized first, because the counts are then written by upgrade id.
  weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
  weapon->upgrade_counts[9] = 2;
  weapon->upgrade_counts[12] = 1;
  weapon->upgrade_counts[2] = 3;  // never listed
  LevelUpBoxData box = Box(54, 2);
  box.price = 7;
  box.owned_weapon = weapon;
  card->Fill(box, true);
  // 30 percent of 7 is 2.1, shown as the whole number 2.
  EXPECT_EQ(card->price_text->text(), "Sell: 2");
  EXPECT_EQ(card->price_label->text(), "Sell: 2");
  EXPECT_EQ(Label(1), "<color=#FFFFFF>Close range bonus</color>");
  EXPECT_EQ(Value(1), "2");
  EXPECT_EQ(Value(2), "") << "a count of 1 shows no number";
  EXPECT_TRUE(Shown(2)) << "weapon 54 shows every upgrade row";
  // The stat line and upgrades 9 and 12 fill rows 0 to 2. If upgrade 2 were listed, its count of 3
  // would appear in row 3.
  EXPECT_FALSE(Shown(3));
  EXPECT_FALSE(card->offer_only_a->active_self());
  // Another weapon fills the count-1 row but keeps it hidden.
  Define(4, {0});
  weapon->type_id = 4;
  box = Box(4, 2);
  box.owned_weapon = weapon;
  card->Fill(box, true);
  EXPECT_TRUE(Shown(1));
  // Upgrade 12 has a count of 1 and is hidden here, though the same counts showed it for weapon
  // 54.
  EXPECT_FALSE(Shown(2));
  // More upgrades than rows: the rows end, the rest of the card is still this weapon's.
  for (int u = 3; u < 20; ++u) weapon->upgrade_counts[static_cast<std::size_t>(u)] = 2;
  Define(20, {0});
  weapon->type_id = 20;
  box = Box(20, 2);
  box.owned_weapon = weapon;
  card->Fill(box, true);
  // Seventeen upgrades now have a count of 2, more than the card can hold. The count of used rows
  // has to stop at 8 and not run past the list.
  EXPECT_EQ(card->used_rows, 8);
  // The description is checked because running out of rows must not end the fill early and leave
  // the text of weapon 4.
  EXPECT_EQ(card->description_box->text(), "Acid burns with growing strength.");
}

// The order matters in numbers: adding the over-levels first gives (50 + 8) x 1.5 = 87, while
// adding them after the modifier would give 75 + 8 = 83.
TEST_F(ItemCardTest, OverLevelsAddDamageBeforeTheDamageModifiers) {
  Define(3, {0, 1});
  // The record is a copy, so the changed version has to be written back before the card can see
  // it.
  WeaponItemRecord record = items->Get(WeaponId{3});
  // The package holds only upgrade 0, so the amount stays at the 5 of level 5 although value_2 is
  // set.
  record.refresh_upgrades = {WeaponUpgradeId{0}};
  items->map.SetItem(WeaponId{3}, record);
  WeaponStatsRecord s;
  s.value_1 = 4.0f;  // damage per over-level
  s.value_2 = 1.8f;  // amount per over-level, as a whole number
  stats->second_map.SetItem(WeaponId{3}, s);
  // A modifier of key 102 with 50 percent is the factor of 1.5 in the damage row.
  RunModifiers::AddModifier(ModifierRecord(102, 0, 50));
  LevelUpBoxData box = Box(3, 5);
  box.over_level = 2;
  card->Fill(box, false);
  EXPECT_EQ(Value(0), "87") << "(50 + 2 x 4) x 1.5";
  EXPECT_EQ(Value(1), "5") << "the amount grows only for a weapon whose package raises it";
  // The numeral counts the over-levels too: 5 + 2 is VII.
  EXPECT_EQ(card->name_text->text(), "Assault Rifle VII");
}

// The labels are listed from row 0 and must be complete, since their number is compared with the
// rows used. The field row5 replaces stat value 5 of the offer.
struct SpecialRowCase {
  int weapon;
  std::vector<int> lines;
  float row5;
  std::vector<std::string> labels;
};

TEST_F(ItemCardTest, RowsParticularToSomeWeapons) {
  const SpecialRowCase cases[] = {
      {26, {0, 1}, 0, {"Damage"}},                           // never the amount row
      {9, {1}, 0, {"Flames"}},                               // its own amount label
      {75, {0}, 0, {"Damage", "Area"}},                      // always the area row
      {18, {1}, 0, {"Nails"}},                               // row 5 only while above 0
      {18, {1}, 3, {"Nails", "Nail speed"}},
  };
  for (const SpecialRowCase& c : cases) {
    SCOPED_TRACE(c.weapon);
    Define(c.weapon, c.lines);
    LevelUpBoxData box = Box(c.weapon, 1);
    // Changes the offer's row after Box has filled it, because Define gives 0 for this value on
    // every level.
    box.level_row.stats.values[5] = c.row5;
    card->Fill(box, false);
    // Asserted, so that a wrong count stops the case before labels are read from rows that were
    // not filled.
    ASSERT_EQ(card->used_rows, static_cast<int>(c.labels.size()));
    for (std::size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(Label(static_cast<int>(i)), c.labels[i]);
  }
}

// A weapon kind with one extra value per level, as weapon 37 shows on its card.
class LevelValuesWeapon : public WeaponBase {
 public:
  // Indexed by level - 1, so level 3 shows 30.
  std::vector<float> values{10, 20, 30, 40, 50};
  const std::vector<float>* LevelValues() const override { return &values; }
};

// The earlier value is found at index level - 2 - levels_gained. Level 3 with none gained compares
// index 2 with index 1, so 20 becomes 30; level 2 with one gained would need index -1.
TEST_F(ItemCardTest, TheLevelValueRowComparesWithTheLevelBeforeOnlyWhenThereIsOne) {
  Define(37, {});
  auto prefab = MakeWith<LevelValuesWeapon>("prefab 37");
  prefab->type_id = 37;
  prefab->game_object()->SetActive(false);
  // Replaces the plain prefab that Define registered, since the base weapon class does not supply
  // these values.
  classes->second_map.SetItem(WeaponId{37}, prefab->game_object());
  struct Case {
    int level;
    int levels_gained;
    const char* value;
  };
  const Case cases[] = {
      {3, 0, "20 > <color=#7CFC00>30</color>"},
      {2, 1, "20"},  // the earlier level would be index -1: no comparison
      {1, 0, "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    LevelUpBoxData box = Box(37, c.level);
    // All three cases are upgrades, so the missing comparison in the last two comes from the index
    // alone.
    box.is_upgrade = true;
    box.levels_gained = c.levels_gained;
    card->Fill(box, false);
    ASSERT_EQ(card->used_rows, 1);
    EXPECT_EQ(Label(0), "Power");
    EXPECT_EQ(Value(0), c.value);
  }
}

// Upgrades 33 and 34 are summed into one row of their own instead of taking a stat row each;
// together they give 3 slots here.
TEST_F(ItemCardTest, SlotUpgradesTakeNoRowAndFillTheSlotRow) {
  Define(5, {}, {}, {{{WeaponUpgradeId{33}, 1}, {WeaponUpgradeId{34}, 1}, {WeaponUpgradeId{1}, 1}}});
  card->Fill(Box(5, 1), false);
  EXPECT_EQ(card->used_rows, 1) << "only upgrade 1 takes a row";
  ASSERT_TRUE(card->slot_row->game_object()->active_self());
  EXPECT_EQ(card->slot_row->label_text->text(), "3 extra slots for support weapons");
  EXPECT_EQ(card->slot_row->tooltip, "Extra weapon slots");
  Define(6, {});
  card->Fill(Box(6, 1), false);
  // The slot row was visible from weapon 5, so a weapon without such upgrades has to hide it
  // again.
  EXPECT_FALSE(card->slot_row->game_object()->active_self());
}

// The description depends on how the text of this level differs from that of the level before:
// equal texts lose their markers, a text with nothing before it is marked as new, and a fresh
// offer is not compared at all.
TEST_F(ItemCardTest, DescriptionForms) {
  Define(45, {});
  Define(56, {});
  Define(2, {});
  // The same text at the previous level: the markers go.
  LevelUpBoxData box = Box(45, 3);
  box.is_upgrade = true;
  card->Fill(box, false);
  EXPECT_EQ(card->description_box->text(), "Meteors fall in groups of 3.");
  // Nothing at the previous level: the whole text is new.
  box = Box(2, 5);
  // Weapon 2 at level 5 is used for both the upgrade and the fresh offer, so the flag alone causes
  // the difference between the two texts.
  box.is_upgrade = true;
  card->Fill(box, false);
  EXPECT_EQ(card->description_box->text(), "<color=#7CFC00>NEW</color> A bomb whose enemy falls <mark>explodes for double damage</mark>.");
  // A new offer: a text without markers unchanged, a marked part without its markers.
  card->Fill(Box(56, 1), false);
  EXPECT_EQ(card->description_box->text(), "20% blast damage\n1 decoy, 200% blast area\n25% hop speed\n15% throw range\n0.3s between hops\nLures the enemies.");
  card->Fill(Box(2, 5), false);
  // Same weapon and level as above, but without the upgrade flag both the NEW label and the
  // markers are gone.
  EXPECT_EQ(card->description_box->text(), "A bomb whose enemy falls explodes for double damage.");
}

// The icon comes from the weapon's tag, its name from the catalogue's class entry, and the lines
// from the player's level in that class.
TEST_F(ItemCardTest, ClassIconsCarryTheirBonusLines) {
  Define(7, {}, {7});
  WeaponClassItem armoured;
  armoured.name = "weapon_class_rapid";
  // The sprite name is made from this text in lower case with an underscore: "Rapid Fire" becomes
  // rapid_fire.
  armoured.description = "Rapid Fire";  // the name of its icon in rich text
  catalogue->second_map.SetItem(WeaponClass{7}, armoured);
  // Level 3 decides which line is highlighted for the carried weapon.
  player->upgrade_levels->levels[7] = 3;
  card->Fill(Box(7, 1), true);
  ASSERT_TRUE(card->class_icons[0]->game_object()->active_self());
  // The weapon has a single tag, so the second icon must be switched off.
  EXPECT_FALSE(card->class_icons[1]->game_object()->active_self());
  EXPECT_EQ(card->class_icons[0]->class_id, 7);
  EXPECT_EQ(card->class_icons[0]->level_offset, 0);
  EXPECT_TRUE(card->class_texts[0]->game_object()->active_self());
  EXPECT_EQ(card->class_texts[0]->title_text->text(), "<sprite name=\"rapid_fire\"> RAPID");
  // The list starts at level 2, as class 7 has no bonus at level 1. The values stay at 7 percent
  // from level 4 on, and each line ends with a line break, the last one included.
  EXPECT_EQ(card->class_texts[0]->bonus_text->text(),
            "Lv 2: 2% armour\n<color=#FFD24A>Lv 3: 5% armour</color>\nLv 4: 7% armour\nLv 5: 7% armour\nLv 6: 7% armour\n");
  // An offer previews the next class level and keeps the texts hidden.
  card->Fill(Box(7, 1), false);
  // The offset is added to the class level when the icon is hovered, so an offer speaks of the
  // level the purchase would bring.
  EXPECT_EQ(card->class_icons[0]->level_offset, 1);
  EXPECT_FALSE(card->class_texts[0]->game_object()->active_self());
}

// A compact card takes its colour and material from the item's rarity, unless the special style
// overrides them. The price arrow compares the price with the base price.
TEST_F(ItemCardTest, CompactCardsAndThePriceArrow) {
  RunItemData item;
  item.name = "item_card_test_item";
  item.rarity = 5;
  card->FillCompact(item, 12, 3);
  // The rarity indexes the palette directly, so 5 takes entry 5, whereas a level-4 weapon takes
  // entry 3.
  EXPECT_EQ(card->frame_image->color(), card->rarity_palette[5]);
  EXPECT_EQ(card->frame_image->material(), player->hud->card_material_rarity5);
  EXPECT_EQ(card->rarity_text->text(), "Mythic item");
  EXPECT_EQ(card->price_text->text(), "12");
  EXPECT_EQ(card->header_text->text(), "New");
  EXPECT_FALSE(card->count_badge->game_object()->active_self());
  // The item keeps rarity 5, so the changed colours and label come from the style flag alone.
  card->special_style = true;
  card->FillCompact(item, 12, 3);
  EXPECT_EQ(card->frame_image->color(), card->highlight_color);
  EXPECT_EQ(card->second_frame->color(), card->highlight_color);
  EXPECT_EQ(card->rarity_text->text(), "Special item");

  card->ShowPrice(8, 10);
  EXPECT_TRUE(card->price_arrow->game_object()->active_self());
  EXPECT_EQ(card->price_arrow->transform()->local_scale().y, -1.0f) << "cheaper: the arrow points down";
  EXPECT_EQ(card->price_arrow->color(), (engine::Color{0, 1, 0, 1}));
  // The base price is shown and hidden through its parent object, so whatever else hangs there
  // goes with it.
  EXPECT_TRUE(card->base_price_text->transform()->parent()->game_object()->active_self());
  EXPECT_EQ(card->base_price_text->text(), "10");
  EXPECT_EQ(card->price_text->text(), "8");
  card->ShowPrice(10, 10);
  // At an equal price both the arrow and the base price must go, although the call before switched
  // them on.
  EXPECT_FALSE(card->price_arrow->game_object()->active_self());
  EXPECT_FALSE(card->base_price_text->transform()->parent()->game_object()->active_self());
  card->ShowPrice(12, 10);
  // The scale has to be set back to 1, because the cheaper price before it left the arrow flipped.
  EXPECT_EQ(card->price_arrow->transform()->local_scale().y, 1.0f);
  EXPECT_EQ(card->price_arrow->color(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(ItemCardTest, TheCountBadgeAndTheMarkedPart) {
  Define(1, {});
  LevelUpBoxData box = Box(1, 2);
  box.levels_gained = 2;
  box.is_upgrade = true;
  card->Fill(box, false);
  EXPECT_TRUE(card->count_badge->shown);
  // The badge shows levels_gained + 1, so two extra levels on top of the upgrade read as +3.
  EXPECT_EQ(card->count_badge->text->text(), "+3");
  EXPECT_TRUE(card->count_badge->second_object->active_self());
  // Only the first marked part is returned; the second is ignored.
  EXPECT_EQ(ItemCard::ExtractMarked("a <mark>b</mark> c <mark>d</mark>"), "b");
  // A marker that is never closed counts as no marked part, so the result is empty rather than the
  // rest of the text.
  EXPECT_EQ(ItemCard::ExtractMarked("a <mark>b"), "");
  EXPECT_EQ(ItemCard::ExtractMarked("plain"), "");
}

}  // namespace
}  // namespace game
