/*
 * Builds a whole run shop out of objects made in code, then gives tests short helpers to stock it
 * and read the outcome. SetUp extends the combat scene, publishes the item table and the sound
 * player through GameState, and links the shop and the player's hud before the shop sets up its
 * arrays. A test then fills the tables with Define or AddItem, writes offers straight into the
 * shop's slots, and calls the shop's methods itself. Outcomes are read from the player's weapons,
 * the names of the sounds requested and the currency row.
 */
#pragma once
// A run shop built in code around the combat scene's player: four offer cards with every part the
// shop shows and hides, the loadout rows with their cells, the details card, tooltips and texts;
// a run-item table, a sound player that records what it plays, weapons defined by id, groups and
// Weaponary kind. The player's own start-up never runs: the tests drive the shop directly.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/run_item_table.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/hud/game_hud.h"
#include "src/hud/tooltip_panel.h"
#include "src/player/player_controller.h"
#include "src/run/character_stats.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/item_card.h"
#include "src/run_ui/loadout_slot_cell.h"
#include "src/run_ui/run_shop.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game::testing {

class RecordingSoundPlayer : public SoundPlayer {
 public:
  std::vector<std::string> played;
  // Does not call the base class, so a request is only noted. The name is copied into a string
  // because the view may not outlive the call.
  void PlaySound(std::string_view name, int /*clip_index*/ = 0, float /*scale*/ = 1) override {
    played.emplace_back(name);
  }
  // Counts exact matches since the test began: after "a", "b", "a", Count("a") is 2, and a name
  // never requested gives 0.
  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& p : played) n += p == name ? 1 : 0;
    return n;
  }
};

// Visits weapons by group, then by slot, and skips empty slots. The callback must not resize the
// weapon rows, because the loops iterate over them directly.
template <class F>
void ForEachWeapon(const PlayerController& player, F&& f) {
  for (const auto& row : player.weapons)
    for (const auto& w : row)
      if (w) f(*w);
}

class RunShopTest : public CombatTest {
 protected:
  // Indexed by group. The same numbers size the player's groups and the shop's rows, so the two
  // agree; group 3 is the exception, as MakeShop gives it a fixed single cell, and its entry here
  // has to stay 1 to match.
  static constexpr int kGroupCapacity[5] = {5, 5, 1, 1, 2};

  void SetUp() override {
    CombatTest::SetUp();
    Localization::LoadLanguage(GameLanguage::en_US);
    texts = MakeWith<LocalizedTextRegistry>("texts");
    player->set_enabled(false);
    for (int g = 0; g < 5; ++g) player->group_capacity[static_cast<size_t>(g)] = kGroupCapacity[g];
    player->group0_limit = player->group1_limit = 5;
    player->item_pool = std::make_shared<ItemPool>();
    player->gold = 1000;
    hud = MakeWith<GameHud>("hud");
    hud->set_enabled(false);
    player->hud = hud;
    run_items = engine::detail::NewObject<RunItemDataTable>();
    GameState::run_item_table = run_items;
    sounds = MakeWith<RecordingSoundPlayer>("sounds");
    sounds->set_enabled(false);
    GameState::sound_player = sounds;
    shop = MakeShop();
    player->shop = shop;
    // Comes last, when the rows, the cells, the player's capacities and the item table are all in
    // place.
    shop->InitOwnedArrays();
  }
  // Without a parent the text becomes a root object.
  engine::Ref<engine::TMP_Text> MakeText(const std::string& name, engine::Ref<engine::Transform> parent = {}) {
    return MakeWith<engine::TextMeshProUGUI>(name, parent);
  }
  engine::Ref<engine::Button> MakeButton(const std::string& name, engine::Ref<engine::Transform> parent = {}) {
    return MakeWith<engine::Button>(name, parent);
  }
  // Every part hangs under the card's own object. The marks and the cover start hidden, so a test
  // that finds one active knows the shop switched it on.
  engine::Ref<ItemCard> MakeCard(const std::string& name) {
    auto card = MakeWith<ItemCard>(name);
    const auto t = card->transform();
    card->name_text = MakeText("name", t);
    card->price_text = MakeText("price", t);
    card->price_label = MakeText("price label", t);
    card->frame_image = MakeWith<engine::Image>("frame", t);
    card->icon_image = MakeWith<engine::Image>("icon", t);
    auto base_group = MakeObject("base group", t);
    card->base_price_text = MakeText("base price", base_group->transform());
    card->price_arrow = MakeWith<engine::Image>("arrow", t);
    card->halve_button = MakeButton("halve", t);
    card->lock_button = MakeButton("lock", t);
    card->banish_button = MakeButton("banish", t);
    card->banish_mark = MakeObject("banish mark", t);
    card->banish_mark->SetActive(false);
    card->lock_mark = MakeObject("lock mark", t);
    card->lock_mark->SetActive(false);
    card->lock_label = MakeText("lock label", t);
    card->banish_label = MakeText("banish label", t);
    card->discount_label = MakeText("discount label", t);
    card->unavailable_cover = MakeObject("cover", t);
    // Has its own active flag, set off separately from the cover's.
    MakeObject("extra cover", card->unavailable_cover->transform())->SetActive(false);
    card->unavailable_cover->SetActive(false);
    card->buy_object = MakeObject("buy", t);
    card->buy_object_b = MakeObject("buy b", t);
    card->sold_mark = MakeObject("sold", t);
    card->sold_mark->SetActive(false);
    card->card_button = card->game_object()->AddComponent<engine::Button>();
    return card;
  }
  engine::Ref<RunShop> MakeShop() {
    auto s = MakeWith<RunShop>("shop");
    const auto t = s->transform();
    s->shopPanel = MakeObject("panel", t);  // the shop's first child: the screen root
    s->shopPanel->SetActive(false);
    for (int i = 0; i < 4; ++i) s->offerViews.push_back(MakeCard("offer " + std::to_string(i)));
    for (int g = 0; g < 5; ++g) {
      auto row = MakeObject("row " + std::to_string(g), t);
      // The label takes child index 0, so this row's cell is child 1; in the other rows cell j is
      // child j.
      if (g == 3) MakeObject("label", row->transform());
      const int cells = g == 3 ? 1 : kGroupCapacity[g];
      for (int j = 0; j < cells; ++j) {
        auto cell = MakeWith<LoadoutSlotCell>("cell " + std::to_string(g) + std::to_string(j), row->transform());
        // Added to the cell's own object before frame_image is looked up below, so the lookup
        // finds this image and not the icon or highlight, which sit on children.
        cell->game_object()->AddComponent<engine::Image>();
        cell->game_object()->AddComponent<engine::Button>();
        cell->group = g;
        cell->slot = j;
        // Creation order fixes the child indices: lock 0, icon 1, highlight 2 and, from group 2
        // on, marker 3. Keep that order when adding parts.
        cell->lock_overlay = MakeObject("lock", cell->transform());
        auto icon = MakeWith<engine::Image>("icon", cell->transform());
        MakeText("level", icon->transform());
        cell->highlight_image = MakeWith<engine::Image>("highlight", cell->transform());
        cell->frame_image = cell->game_object()->GetComponent<engine::Image>();
        if (g >= 2) MakeObject("marker", cell->transform());
      }
      s->loadoutRows.push_back(row->transform());
    }
    s->detailCard = MakeCard("details");
    // Index 0 merges and index 1 sells.
    s->detailCard->detail_buttons = {MakeButton("merge"), MakeButton("sell")};
    s->detailFrame = MakeObject("detail frame");
    s->goldText = MakeText("gold");
    s->levelText = MakeText("level");
    s->rerollPriceText = MakeText("reroll price");
    s->profileRerollText = MakeText("profile reroll");
    s->currencyText = MakeText("currency");
    s->openingCover = MakeObject("cover");
    s->openingDelay = 0.0f;
    auto prompt = MakeObject("prompt");
    // The price is the prompt's child 0 and the message its child 1.
    MakeText("price", prompt->transform());
    MakeText("message", prompt->transform());
    s->levelUpPrompt = prompt->transform();
    return s;
  }

  // A weapon id with its class groups, Weaponary kind, prefab and five level rows priced 10 x level.
  void Define(int id, std::vector<int> groups, int kind, std::vector<int> tags = {}) {
    SetClasses(id, groups);
    Weaponary record;
    record.weapon_id = id;
    record.category = kind;
    // The catalogue key is one above the weapon id, so weapon 0 is stored under 1. Removing first
    // lets a test redefine an id that DefineStandardWeapons has already filled.
    catalogue->map.Remove(WeaponaryKey{id + 1});
    catalogue->map.Add(WeaponaryKey{id + 1}, record);
    auto prefab = MakeWith<WeaponBase>("prefab " + std::to_string(id));
    prefab->type_id = id;
    prefab->tag_ids = tags;
    // The prefab is only a template to copy from, so it stays inactive in the scene.
    prefab->game_object()->SetActive(false);
    classes->second_map.Remove(WeaponId{id});
    classes->second_map.Add(WeaponId{id}, prefab->game_object());
    WeaponItemRecord item;
    for (int level = 1; level <= 5; ++level) {
      WeaponLevelRow row;
      // Value 8 of a row is its price: levels[0] costs 10 and levels[4] costs 50.
      row.stats.values[8] = 10.0f * static_cast<float>(level);
      item.levels.push_back(row);
    }
    SetItem(id, item);
  }
  // Defines every weapon id: kinds 1 (ids 0..9), 2 (10..19) and 3 (20..29), then 1, 2, 3 in turn.
  void DefineStandardWeapons() {
    for (int id = 0; id < RunShop::kNoWeapon; ++id) {
      // Id 25 gives 25 / 10 + 1 = 3; from 30 on the remainder decides, so 30, 31 and 32 give 1, 2
      // and 3.
      const int kind = id < 30 ? id / 10 + 1 : (id - 30) % 3 + 1;
      // Kind 1 goes to groups 0 and 1, kind 2 to groups 2 and 3, kind 3 to group 4 alone.
      Define(id, kind == 1 ? std::vector<int>{0, 1} : (kind == 2 ? std::vector<int>{2, 3} : std::vector<int>{4}), kind);
    }
  }
  void AddItem(int id, int rarity, int price, int max_count, std::vector<ModifierRecord> modifiers = {}) {
    RunItemData d;
    d.name = "item_" + std::to_string(id);
    d.rarity = rarity;
    d.kind = 0;  // not the category the item pool offers at most two of per visit
    d.price = price;
    d.max_count = max_count;
    d.value = 1;  // available to rolls
    d.modifiers = std::move(modifiers);
    run_items->map.Remove(RunItemId{id});
    run_items->map.Add(RunItemId{id}, d);
    run_items->id_list.push_back(RunItemId{id});
  }
  engine::Ref<WeaponBase> Give(int id, int level) { return player->SpawnWeapon(id, level, false); }
  // Puts an offer into a slot as a roll would.
  void OfferItem(int slot, int id, int price) {
    OfferSlot& s = shop->offerSlots[static_cast<size_t>(slot)];
    // Starts from a default slot so nothing from an earlier offer carries over. The index is not
    // checked, so the slot must already exist.
    s = OfferSlot{};
    s.kind = 1;
    s.runItemId = id;
    // Equal prices describe an offer without a discount.
    s.price = s.basePrice = price;
    s.filled = true;
  }
  void OfferWeapon(int slot, int id, int level, int price) {
    OfferSlot& s = shop->offerSlots[static_cast<size_t>(slot)];
    s = OfferSlot{};
    s.kind = 2;
    s.weaponId = id;
    s.level = level;
    s.price = s.basePrice = price;
    s.filled = true;
  }
  // The shop's frame: the opening cover of a zero delay goes away.
  void PassCover() { shop->Update(); }
  void SetVariantB(bool b) { GameState::stats.game_variant = b ? 1 : 0; }
  void SetCurrency(int amount) {
    auto& rows = GameState::stats.arena.character_rows;
    // Rows are created only when there are none, so existing ones keep their other values.
    // Character 0 is selected as well, which makes the row written here the one Currency reads.
    if (rows.empty()) rows.resize(6);
    GameState::selected_character = 0;
    rows[0].currency = amount;
  }
  // Throws when there are no character rows yet, so call SetCurrency first.
  int Currency() const { return GameState::stats.arena.character_rows.at(0).currency; }
  int Refusals() const { return sounds->Count(RunShop::kRefusalSound); }
  void AddStat(int key, float flat) { RunModifiers::AddModifier(ModifierRecord(key, flat, 0.0f)); }
  void ActivateModifier(int key) { RunModifiers::AddModifier(ModifierRecord(key, 0.0f, 1.0f)); }

  engine::Ref<LocalizedTextRegistry> texts;
  engine::Ref<GameHud> hud;
  engine::Ref<RunShop> shop;
  engine::Ref<RunItemDataTable> run_items;
  // Held by its own type, because the played list is not reachable through the base class.
  engine::Ref<RecordingSoundPlayer> sounds;
};

}  // namespace game::testing
