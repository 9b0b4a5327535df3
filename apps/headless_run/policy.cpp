#include "apps/headless_run/policy.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/drop_grid.h"
#include "src/arena/level_points.h"
#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/profile/meta_upgrades.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/end_screen_panel.h"
#include "src/hud/game_hud.h"
#include "src/hud/loadout_item_entry.h"
#include "src/hud/run_summary_panel.h"
#include "src/hud/upgrade_card.h"
#include "src/menus/character_grid.h"
#include "src/menus/main_menu.h"
#include "src/menus/meta_upgrade_shop_card.h"
#include "src/menus/mode_page.h"
#include "src/menus/save_slot_entry.h"
#include "src/menus/selection_character_entry.h"
#include "src/menus/selection_panel.h"
#include "src/menus/stage_card.h"
#include "src/menus/stage_select_menu.h"
#include "src/menus/start_weapon_entry.h"
#include "src/menus/stat_upgrade_shop.h"
#include "src/player/player_controller.h"
#include "src/player/player_options.h"
#include "src/profile/startup.h"
#include "src/run/run_modifiers.h"
#include "src/run/stats_panel.h"
#include "src/run_ui/level_up_screen.h"
#include "src/run_ui/run_shop.h"

namespace runner {
namespace {

// A player's reaction time between two menu steps, in frames.
constexpr int kMenuStepFrames = 8;
// A menu page that does not move on after this many frames is given up.
constexpr int kMenuStuckFrames = 600;
// The run shop's offers are tried for this many frames of a visit at most; then the shop is left.
constexpr int kShopPatienceFrames = 600;
// The purse that pays for a re-roll of the offers once they are all tried.
constexpr int kRerollGold = 60;
// Enemies nearer than this make the survivor use its ability when it is charged.
constexpr float kThreatRadius = 14.0f;
// Enemies are shot at within this distance.
constexpr float kFireRange = 45.0f;
// Enemies nearer than this make the survivor flee outright, whatever lies on the ground.
constexpr float kDangerRadius = 6.0f;
// Fire is released one frame in this many: a weapon stops at its reload and fires again on a new press.
constexpr int kFireReleaseFrames = 6;
// Experience drops within this distance draw the survivor when nothing is that near.
constexpr float kDropSeekRadius = 20.0f;

const char* const kMoveKeys[4] = {"<Keyboard>/w", "<Keyboard>/a", "<Keyboard>/s", "<Keyboard>/d"};
const std::string kFire = "<Mouse>/leftButton";
const std::string kEscape = "<Keyboard>/escape";
const std::string kGroup2 = "<Keyboard>/1";
const std::string kGroup3 = "<Keyboard>/2";
const std::string kSkill = "<Keyboard>/f";
const std::string kAbility = "<Keyboard>/q";
const std::string kUse = "<Keyboard>/e";
// A shop station is used from within this distance (it answers within 8 m).
constexpr float kStationReach = 6.5f;
// The player walks to a shop station once its purse holds this much more than after its last visit,
constexpr int kStationGoldStep = 60;
// ... and only while no enemy is nearer than this.
constexpr float kStationClearance = 12.0f;
// With this few enemies left the survivor closes in on them, so that a wave ends.
constexpr int kFewEnemies = 3;
// ... down to this distance, where its weapons keep hitting and the enemies' strikes do not reach.
constexpr float kCloseInRadius = 10.0f;
// Enemies within this distance weigh on the survivor's choice of direction.
constexpr float kKiteRadius = 20.0f;
// The survivor circles the arena's centre at about this distance, clear of the pillars and gates.
constexpr float kCircleRadius = 18.0f;
// Walls and pillars nearer than this to a candidate step push it away.
constexpr float kWallMargin = 4.0f;
// A cornered survivor breaks out past the enemies within this distance ...
constexpr float kBreakOutRadius = 8.0f;
// ... and holds that way for this many frames.
constexpr int kBreakOutFrames = 90;
// A way out passes a wall or pillar at no less than this (about the body's radius).
constexpr float kBodyClearance = 0.7f;
// Hurt after this many frames within this distance of where it was: cornered.
constexpr int kCorneredFrames = 45;
constexpr float kCorneredDistance = 2.0f;
// The place the survivor was a moment ago is taken anew after this many frames.
constexpr int kAnchorFrames = 90;

bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->active_in_hierarchy(); }

std::string TextUnder(const engine::Ref<engine::GameObject>& o) {
  if (!o) return {};
  for (const auto& t : o->GetComponentsInChildren<engine::TMP_Text>())
    if (!t->text().empty()) return t->text();
  return o->name();
}

// A widget's text as a player reads it: without its markup tags, on one line.
std::string PlainText(const std::string& text) {
  std::string out;
  bool in_tag = false;
  for (char c : text) {
    if (c == '<') in_tag = true;
    else if (c == '>') in_tag = false;
    else if (!in_tag) out += c == '\n' ? ' ' : c;
  }
  return out;
}

// How much a level-up box's text speaks of staying alive, for the survivor's choice.
int StayingPower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  int score = 0;
  for (const auto& [word, weight] : {std::pair<const char*, int>{"regenerat", 3}, {"armour", 3}, {"armor", 3},
                                     {"max health", 3}, {"health", 2}, {"shield", 2}, {"heal", 1}})
    if (text.find(word) != std::string::npos) score += weight;
  return score;
}

float WrapDegrees(float a) {
  while (a > 180.0f) a -= 360.0f;
  while (a < -180.0f) a += 360.0f;
  return a;
}

std::string SettingsPath(bool variant_b) {
  return variant_b ? "MainPage/SettingsB" : "MainPage/MainButtonsA/SettingsA";
}

std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }

bool IsMenuScene(const std::string& s) { return s == game::kVariantASceneName || s == game::kVariantBSceneName; }

// The nearest experience drop lying on the ground within `radius` of `me` (a player sees them).
bool NearestDrop(const engine::Vector3& me, float radius, engine::Vector3& out) {
  const game::PoolManager* pools = game::GameState::pool_manager.get();
  if (pools == nullptr) return false;
  if (!game::GameState::IsVariantB()) {
    // Variant A drops its experience as pickup objects.
    float best = radius * radius;
    bool found = false;
    for (const engine::Ref<game::Pickup>& p : pools->active_pickups) {
      if (!p || p->attracted || !p->IsExperienceKind() || !p->game_object()->active_self()) continue;
      const engine::Vector3 at = p->transform()->position();
      const float d2 = (at.x - me.x) * (at.x - me.x) + (at.z - me.z) * (at.z - me.z);
      if (d2 < best) {
        best = d2;
        out = at;
        found = true;
      }
    }
    return found;
  }
  if (pools->cell_drops.empty()) return false;
  namespace g = game::drop_grid;
  const int span = static_cast<int>(std::ceil(radius / g::kCellSize));
  const int cx = g::CellCoordinate(me.x);
  const int cz = g::CellCoordinate(me.z);
  float best = radius * radius;
  bool found = false;
  for (int z = std::max(0, cz - span); z <= std::min(g::kColumns - 1, cz + span); ++z) {
    for (int x = std::max(0, cx - span); x <= std::min(g::kColumns - 1, cx + span); ++x) {
      for (const game::GridDrop& d : pools->cell_drops[static_cast<std::size_t>(x + z * g::kColumns)]) {
        if (d.attracted) continue;  // already on its way to the player
        const float dx = d.position.x - me.x;
        const float dz = d.position.z - me.z;
        if (dx * dx + dz * dz < best) {
          best = dx * dx + dz * dz;
          out = d.position;
          found = true;
        }
      }
    }
  }
  return found;
}

}  // namespace

PlayerPolicy::PlayerPolicy(const PolicyConfig& config, PlayLog& log)
    : config_(config), log_(log), rng_(config.seed * 2654435761u + 17u) {}

void PlayerPolicy::Note(const std::string& text) { log_.notes.push_back(text); }

bool PlayerPolicy::Click(const engine::Ref<engine::GameObject>& widget, const std::string& label) {
  if (!pointer_.Click(widget)) return false;
  log_.menu_path.push_back(label);
  Wait(kMenuStepFrames);
  stuck_frames_ = 0;
  return true;
}

bool PlayerPolicy::ClickPath(const std::string& path, const std::string& label) {
  return Click(WidgetFinder::Find(path), label);
}

void PlayerPolicy::Act() {
  ++frame_;
  input_.BeginFrame();
  const std::string scene = SceneName();
  if (scene != last_scene_) {
    log_.menu_path.push_back("scene " + scene);
    last_scene_ = scene;
  }
  if (wait_ > 0) {
    --wait_;
    if (phase_ == Phase::Run) Steer();
    return;
  }
  if (done_) return;
  if (scene == game::kFirstSceneName) return ActIntro();
  game::MainMenu* menu = game::GameState::main_menu.get();
  if (IsMenuScene(scene)) {
    if (phase_ == Phase::Run || phase_ == Phase::Leaving) {
      log_.back_in_menu = true;
      phase_ = Phase::Done;
      done_ = true;
      return;
    }
    if (menu != nullptr && menu->started && !menu->loading) {
      ActMenu();
      if (phase_ == Phase::Start || phase_ == Phase::Loading) phase_ = Phase::Menu;
      return;
    }
    if (menu != nullptr && menu->loading) phase_ = Phase::Loading;
    return;
  }
  if (phase_ == Phase::Loading || phase_ == Phase::Run || phase_ == Phase::Leaving) {
    if (game::GameState::player) {
      if (phase_ == Phase::Loading) {
        phase_ = Phase::Run;
        log_.run_started = true;
        obstacles_read_ = false;
        log_.run_scene = scene;
      }
      return ActRun();
    }
    if (phase_ == Phase::Run || phase_ == Phase::Leaving) {
      // The run scene is gone but no menu came: give it time, then stop.
      if (++leave_frames_ > 600) {
        Note("the run ended but the main menu did not come back (scene '" + scene + "')");
        done_ = true;
      }
      return;
    }
    if (++stuck_frames_ > kMenuStuckFrames) {
      Note("the run scene '" + scene + "' has no player in it");
      done_ = true;
    }
  }
}

void PlayerPolicy::ActIntro() {
  // A key skips the intro once it is let go; the intro is watched for half a second first.
  if (frame_ < 30) return;
  if (phase_ == Phase::Start) {
    input_.Tap("<Keyboard>/space");
    log_.menu_path.push_back("key space (skip the intro)");
    phase_ = Phase::Menu;
    Wait(kMenuStepFrames);
  }
}

void PlayerPolicy::ActMenu() {
  game::MainMenu* menu = game::GameState::main_menu.get();
  if (menu_seen_ != menu) {
    // A new menu instance: the scene was reloaded (slot or variant change).
    menu_seen_ = menu;
    stuck_frames_ = 0;
    last_panel_state_ = -1;
    // A player who has played this profile before spends what the last runs earned.
    between_runs_ = game::GameState::runs_started > 0;
  }
  // A popup over the main page is closed first.
  if (auto news = WidgetFinder::Find("NewsPopup/CloseNews"); WidgetFinder::Clickable(news)) {
    if (Click(news, "close the news")) return;
  }
  if (auto unlock = WidgetFinder::Find("UnlockPopup/UnlockContinue"); WidgetFinder::Clickable(unlock)) {
    if (Click(unlock, "close the unlock popup")) return;
  }
  const bool variant_b = game::GameState::IsVariantB();
  if (!variant_done_) {
    variant_done_ = true;
    const bool want_b = config_.variant == 'B';
    if (config_.variant_given && want_b != variant_b) {
      if (ClickPath("MainPage/SwitchVariant", std::string("switch to variant ") + config_.variant)) {
        slot_done_ = false;
        return;
      }
      Note("the variant switch could not be clicked");
    }
  }
  if (!slot_done_) {
    slot_done_ = true;
    if (config_.slot == -2) {
      // Variant B shows the slot list on the main page; variant A keeps it under the settings.
      if (ClickPath("SlotPage/SlotSide/NewSlot", "new slot")) return;
      if (++slot_attempts_ > 3) {
        Note("the new-slot button could not be reached; the slot in use is played");
        return;
      }
      slot_done_ = false;
      if (!ClickPath("SettingsPage/OpenSlots", "open the save slots")) ClickPath(SettingsPath(variant_b), "open the settings");
      return;
    } else if (config_.slot >= 0 && config_.slot != game::GameState::settings.current_slot) {
      engine::Ref<game::SaveSlotEntry> entry;
      for (const auto& e : menu->slot_entries)
        if (e && e->slotNumber == config_.slot) entry = e;
      if (!entry) {
        Note("slot " + std::to_string(config_.slot) + " is not in the slot list; the slot in use is played");
      } else if (!WidgetFinder::Clickable(entry->game_object())) {
        if (++slot_attempts_ > 3) {
          Note("the slot list could not be reached; the slot in use is played");
          return;
        }
        slot_done_ = false;
        if (!ClickPath("SettingsPage/OpenSlots", "open the save slots")) ClickPath(SettingsPath(variant_b), "open the settings");
        return;
      } else {
        Click(entry->game_object(), "slot " + std::to_string(config_.slot));
        ClickPath("SlotPage/SlotSide/ContinueSlot", "continue with the slot");
        return;
      }
    }
  }
  if (phase_ == Phase::Loading) {
    // The menu took the start and then gave it up: the run scene did not load.
    Note("the run did not start: the menu could not load the run scene '" + menu->run_scene_name + "'");
    done_ = true;
    return;
  }
  if (start_clicked_) {
    start_clicked_ = false;
    if (!menu->loading) Note("the run start was clicked but the menu did not start loading");
  }
  const int state = menu->panel_state;
  if (state != last_panel_state_) {
    last_panel_state_ = state;
    stuck_frames_ = 0;
  }
  if (++stuck_frames_ > kMenuStuckFrames) {
    Note("the menu did not move on from page " + std::to_string(state) + "; the run was not started");
    done_ = true;
    return;
  }
  if (variant_b) ActMenuVariantB(state);
  else ActMenuVariantA(state);
}

void PlayerPolicy::ActMenuVariantB(int state) {
  game::MainMenu* menu = game::GameState::main_menu.get();
  // Variant B opens on the hub's reveal page, which holds the play button as the main page does.
  if (state == game::MainMenu::kMainPage || state == game::MainMenu::kSlotPage || state == game::MainMenu::kHubReveal) {
    stage_picked_ = character_picked_ = weapon_picked_ = false;
    if (between_runs_ && stat_step_ == 0) {
      stat_step_ = 1;
      if (ClickPath("MainPage/UpgradesB", "open the upgrades")) return;
      Note("the upgrades button could not be clicked");
      stat_step_ = 3;
    }
    ClickPath("MainPage/PlayB", "play");
    return;
  }
  if (state == game::MainMenu::kUpgradePage) return ActStatShop();
  if (state == game::MainMenu::kCharacterPreview) return ActPreview();
  if (state == game::MainMenu::kModePage && menu->stage_select) {
    if (!stage_picked_) {
      // Locked cards are shown with their requirement and cannot be played; a card the pointer
      // cannot reach (scrolled out of the list's view) cannot be picked either.
      const auto& cards = menu->stage_select->cards;
      auto offered = [](const engine::Ref<game::StageCard>& c) {
        return c && !c->locked && WidgetFinder::Clickable(c->game_object());
      };
      engine::Ref<game::StageCard> pick;
      for (const auto& c : cards)
        if (offered(c) && (config_.stage < 0 || c->stage.mode == config_.stage)) {
          pick = c;
          break;
        }
      if (pick && Click(pick->game_object(), "stage " + std::to_string(pick->stage.mode))) {
        stage_picked_ = true;
        return;
      }
      if (config_.stage >= 0) Note("stage " + std::to_string(config_.stage) + " is not offered; the first stage is played");
      config_.stage = -1;
      for (const auto& c : cards)
        if (offered(c) && Click(c->game_object(), "stage " + std::to_string(c->stage.mode))) {
          stage_picked_ = true;
          return;
        }
      return;
    }
    ClickPath("StageSelect/Continue", "continue");
    return;
  }
  game::SelectionPanel* panel = menu->selection_panel.get();
  if (panel == nullptr) return;
  if (state == game::MainMenu::kCharacterPage) {
    if (!character_picked_) {
      character_picked_ = true;
      if (config_.character >= 0) {
        engine::Ref<game::SelectionCharacterEntry> pick;
        for (const auto& e : panel->character_entries)
          if (e && e->character_id == config_.character) pick = e;
        if (!pick || !pick->unlocked) {
          Note("character " + std::to_string(config_.character) + " is not unlocked; the menu's choice is played");
        } else if (Click(pick->game_object(), "character " + std::to_string(config_.character))) {
          return;
        }
      }
    }
    if (between_runs_ && preview_step_ == 0) {
      preview_step_ = 1;
      if (ClickPath("SelectionPanel/Preview", "open the character preview")) return;
      Note("the character preview could not be opened");
      preview_step_ = 3;
    }
    ClickPath("SelectionPanel/Next", "next");
    return;
  }
  if (state == game::MainMenu::kWeaponPage) {
    if (!weapon_picked_) {
      weapon_picked_ = true;
      std::vector<engine::Ref<game::StartWeaponEntry>> offered;
      for (const auto& e : panel->weapon_entries)
        if (e && e->button && WidgetFinder::Clickable(e->button->game_object())) offered.push_back(e);
      if (!offered.empty()) {
        const auto& pick = offered[std::uniform_int_distribution<size_t>(0, offered.size() - 1)(rng_)];
        clicked_weapon_ = pick->weapon_id;
        if (Click(pick->button->game_object(), "weapon " + std::to_string(pick->weapon_id))) return;
      } else {
        Note("no starting weapon could be chosen");
      }
    }
    // Only a weapon the character owns becomes the starting weapon: a click on another one shows it
    // (or offers it for sale) and leaves the menu's choice.
    if (clicked_weapon_ >= 0) {
      if (clicked_weapon_ != game::GameState::selected_start_index)
        Note("weapon " + std::to_string(clicked_weapon_) + " is not the character's own; the run starts with weapon " +
             std::to_string(game::GameState::selected_start_index));
      clicked_weapon_ = -1;
    }
    if (ClickPath("SelectionPanel/Next", "start the run")) start_clicked_ = true;
    return;
  }
  if (state == game::MainMenu::kPageSix && ActLoadout()) return;
  // The loadout page and any other page of the selection panel: on.
  ClickPath("SelectionPanel/Next", "next");
}

void PlayerPolicy::ActStatShop() {
  game::MainMenu* menu = game::GameState::main_menu.get();
  game::StatUpgradeShop* shop = menu->stat_upgrade_shop.get();
  if (stat_step_ == 1 && shop != nullptr) {
    stat_step_ = 2;
    // The first upgrade whose next level the points pay, as the detail view shows its price.
    for (std::size_t i = 0; i < shop->entries.size(); ++i) {
      const game::StatUpgradeEntry* e = shop->entries[i].get();
      if (e == nullptr || e->Level() >= e->max_level || !WidgetFinder::Clickable(e->game_object())) continue;
      const std::optional<int> price = shop->PriceOf(e->Level() + 1);
      if (!price || *price > game::GameState::stats.upgrade_points) continue;
      stat_pick_ = e;
      if (Click(e->game_object(), "stat upgrade " + std::to_string(e->upgrade_index))) return;
    }
    Note("no stat upgrade could be paid with " + std::to_string(game::GameState::stats.upgrade_points) + " upgrade points");
    stat_pick_ = nullptr;
  }
  if (stat_step_ == 2 && stat_pick_ != nullptr) {
    stat_step_ = 3;
    const auto* e = static_cast<const game::StatUpgradeEntry*>(stat_pick_);
    if (ClickPath("StatUpgradeShop/Details/Buy", "buy stat upgrade " + std::to_string(e->upgrade_index))) return;
    Note("the stat upgrade's buy button could not be clicked");
  }
  stat_step_ = 3;
  ClickPath("UpgradePage/UpgradeBack", "back to the main page");
}

void PlayerPolicy::ActPreview() {
  game::MainMenu* menu = game::GameState::main_menu.get();
  game::CharacterPreviewPanel* preview = menu->character_preview.get();
  game::UpgradeCardPanel* tree = preview != nullptr ? preview->current_card_panel.get() : nullptr;
  if (preview_step_ == 1 && tree != nullptr) {
    preview_step_ = 2;
    // A card that can be had and paid now, one that grants an item first: the item is the point.
    const game::UpgradeCard* pick = nullptr;
    for (const auto& c : tree->cards) {
      if (!c || !c->available || c->Level() >= c->MaxLevel() || !WidgetFinder::Clickable(c->game_object())) continue;
      const game::UpgradeCost& cost = c->costs[static_cast<std::size_t>(c->Level())];
      if (!game::UpgradeCardPanel::CanPay(cost.amount, cost.currency_kind)) continue;
      if (pick == nullptr || (pick->character_item == 0 && c->character_item != 0)) pick = c.get();
    }
    if (pick != nullptr && Click(pick->game_object(), "upgrade card " + std::to_string(pick->card_id))) {
      card_pick_ = pick->card_id;
      card_item_ = pick->character_item;
      return;
    }
    Note("no upgrade card could be paid");
  }
  if (preview_step_ == 2 && card_pick_ != 0) {
    preview_step_ = 3;
    if (ClickPath("CharacterPreview/Page/CardDetail/Buy", "buy upgrade card " + std::to_string(card_pick_))) {
      equip_item_ = card_item_;
      return;
    }
    Note("the upgrade card's buy button could not be clicked");
  }
  preview_step_ = 3;
  ClickPath("CharacterPreview/Page/Back", "close the character preview");
}

bool PlayerPolicy::ActLoadout() {
  if (equip_item_ == 0 || equip_step_ >= 2) return false;
  game::SelectionPanel* panel = game::GameState::main_menu->selection_panel.get();
  const std::string item = std::to_string(equip_item_);
  if (equip_step_ == 0) {
    equip_step_ = 1;
    const auto& entries = panel->loadout_entries;
    const auto at = static_cast<std::size_t>(equip_item_);
    if (at < entries.size() && entries[at] && Click(entries[at]->game_object(), "loadout item " + item)) return true;
    Note("item " + item + " is not offered on the loadout page");
    equip_step_ = 2;
    return false;
  }
  equip_step_ = 2;
  // A pointer's click selects the entry as well, and picking the shown item again equips it.
  const auto& slots = game::GameState::selected_items;
  if (std::find(slots.begin(), slots.end(), game::CharacterItemId{equip_item_}) != slots.end()) return false;
  if (ClickPath("LoadoutPage/ItemDetail/Root/Equip", "equip item " + item)) return true;
  Note("item " + item + " could not be equipped");
  return false;
}

void PlayerPolicy::BuyUpgrades(game::MainMenu& menu) {
  // The card clicked last is bought with the detail panel's button once the panel shows it.
  if (pending_upgrade_ >= 0) {
    const int type = pending_upgrade_;
    pending_upgrade_ = -1;
    game::MetaUpgradeShopCard* card = menu.selected_upgrade_card.get();
    if (card != nullptr && card->upgrade_type == type &&
        ClickPath("UpgradeDetailPanel/Buy", "buy upgrade " + std::to_string(type))) {
      log_.upgrades_bought.push_back(type);
      return;
    }
    Note("upgrade " + std::to_string(type) + " could not be bought");
    upgrades_done_ = true;
  }
  // The first card of the open tiers, in the page's order, that the points pay for. The prestige
  // is left alone: it would wipe the profile's progress.
  if (!upgrades_done_) {
    for (const auto& tier : menu.upgrade_tiers)
      for (const auto& card : tier) {
        if (!card || card->upgrade_type == game::MetaUpgrades::kRebirthType || !card->CanAfford()) continue;
        if (!WidgetFinder::Clickable(card->game_object())) continue;
        if (Click(card->game_object(), "upgrade card " + std::to_string(card->upgrade_type))) {
          pending_upgrade_ = card->upgrade_type;
          return;
        }
      }
  }
  upgrades_done_ = true;
  ClickPath("UpgradePage/UpgradeBack", "leave the upgrades");
}

void PlayerPolicy::ActMenuVariantA(int state) {
  game::MainMenu* menu = game::GameState::main_menu.get();
  if (state == game::MainMenu::kMainPage) {
    stage_picked_ = character_picked_ = false;
    // Points from earlier runs are spent on permanent upgrades before the next run.
    if (!upgrades_done_ && game::GameState::stats.level_points > 0 &&
        WidgetFinder::Clickable(WidgetFinder::Find("MainPage/MainButtonsA/UpgradesA"))) {
      if (ClickPath("MainPage/MainButtonsA/UpgradesA", "open the upgrades")) return;
    }
    if (!ClickPath("MainPage/MainButtonsA/PlayA", "play")) ClickPath("MainPage/MainButtonsA/FirstRunPlay", "play");
    return;
  }
  if (state == game::MainMenu::kUpgradePage) {
    BuyUpgrades(*menu);
    return;
  }
  if (state == game::MainMenu::kCharacterPage) {
    if (!character_picked_) {
      const int index = config_.character >= 0 ? config_.character : 0;
      if (index < static_cast<int>(menu->character_cells.size()) && menu->character_cells[static_cast<size_t>(index)] &&
          Click(menu->character_cells[static_cast<size_t>(index)]->game_object(), "character " + std::to_string(index))) {
        character_picked_ = true;
        return;
      }
      character_picked_ = true;
    }
    ClickPath("CharacterPageA/Detail/Select", "select the character");
    return;
  }
  if (state == game::MainMenu::kModePage) {
    if (!stage_picked_) {
      stage_picked_ = true;
      if (config_.character >= 0 && !character_picked_)
        Note("variant A's menu goes from play to the mode page without the character page; the profile's character is played");
      if (config_.stage >= 0) {
        engine::Ref<game::ModeCard> pick;
        for (const auto& c : menu->mode_cards)
          if (c && c->mode_kind == config_.stage) pick = c;
        if (pick && Click(pick->game_object(), "mode " + std::to_string(config_.stage))) return;
        Note("mode " + std::to_string(config_.stage) + " cannot be chosen; the menu's choice is played");
      }
    }
    if (ClickPath("ModePage/StartRun", "start the run")) start_clicked_ = true;
    return;
  }
  ClickPath("MainPage/MainButtonsA/PlayA", "play");
}

bool PlayerPolicy::ClickQuit() {
  if (!IsMenuScene(SceneName())) return false;
  if (ClickPath("MainPage/Quit", "quit")) return true;
  // On another page: the back key, toward the main page.
  input_.BeginFrame();
  input_.Tap(kEscape);
  log_.menu_path.push_back("key escape (back)");
  return false;
}

// --- The run ---------------------------------------------------------------------------------

void PlayerPolicy::ActRun() {
  ++run_frames_;
  if (HandleEndScreen()) return;
  game::PlayerController* p = game::PlayerController::Current();
  if (p == nullptr) return;
  if (HandleLevelUp() || HandleShop() || HandlePickupPanel()) {
    input_.Hold(kFire, false);
    for (const char* k : kMoveKeys) input_.Hold(k, false);
    return;
  }
  if (p->cinematic && !p->run_ending) {
    // The run's opening sequence: a click skips it, as the start panel says.
    if (run_frames_ % 60 == 30) {
      input_.Tap(kFire);
      if (run_frames_ == 30) log_.menu_path.push_back("click (skip the run's intro)");
    }
    return;
  }
  if (!limit_reached_ && config_.limit_seconds > 0 && p->run_time >= config_.limit_seconds && !p->run_ending) {
    limit_reached_ = true;
    log_.ended_by_limit = true;
  }
  if (limit_reached_ && !p->run_ending) return EndAtLimit();
  if (p->paused && !limit_reached_) {
    // A pause the policy did not ask for: a screen that is not there yet (a level-up with no choice
    // screen), the focus, a stray key. The back key goes back to the run.
    if (++pause_frames_ % 30 == 1) {
      const bool menu_shown = p->hud && Shown(p->hud->pausePanel);
      if (!menu_shown && !unexplained_pause_noted_) {
        unexplained_pause_noted_ = true;
        Note("the game paused at level " + std::to_string(p->level) +
             " with no screen to answer; the back key resumed it (and does so each time)");
      }
      input_.Tap(kEscape);
    }
    return;
  }
  pause_frames_ = 0;
  Steer();
}

void PlayerPolicy::Steer() {
  game::PlayerController* p = game::PlayerController::Current();
  if (p == nullptr || p->run_ending || p->paused) {
    input_.Hold(kFire, false);
    for (const char* k : kMoveKeys) input_.Hold(k, false);
    return;
  }
  const engine::Vector3 me = p->transform()->position();
  // The nearest live enemy, and the escape direction from the near ones.
  engine::Vector3 nearest{0, 0, 0};
  float nearest_d2 = 1e30f;
  threats_.clear();
  int live = 0;
  if (game::EnemyManager* m = game::GameState::enemy_manager.get()) {
    for (const auto& e : m->live_enemies) {
      if (!e || !e->game_object_ptr()->active_in_hierarchy() || e->health <= 0) continue;
      const engine::Vector3 at = e->game_object_ptr()->transform_ptr()->position();
      engine::Vector3 d{me.x - at.x, 0, me.z - at.z};
      const float d2 = d.x * d.x + d.z * d.z;
      ++live;
      if (d2 < nearest_d2) {
        nearest_d2 = d2;
        nearest = at;
      }
      if (d2 < kKiteRadius * kKiteRadius) threats_.push_back(at);
    }
  }
  const bool has_target = nearest_d2 < 1e29f;
  const bool danger = nearest_d2 < kDangerRadius * kDangerRadius;
  // Aim: turn the view toward the target by mouse movement, through the player's own look scale.
  const float yaw = p->look_angles.y;
  const float pitch = p->look_angles.x;
  const float gain = std::fmax(0.005f, game::PlayerOptions::LookSensitivity()) * std::fmax(0.01f, p->mouse_look_scale);
  engine::Vector2 mouse{0, 0};
  if (has_target) {
    const float want_yaw = std::atan2(nearest.x - me.x, nearest.z - me.z) * 57.29578f;
    mouse.x = std::clamp(WrapDegrees(want_yaw - yaw) / gain, -400.0f, 400.0f);
  }
  mouse.y = std::clamp(WrapDegrees(pitch) / gain, -100.0f, 100.0f);
  input_.MoveMouse(mouse);
  // Fire while something is in range.
  bool fire = has_target && nearest_d2 < kFireRange * kFireRange;
  // The reckless one pulls the trigger one second in three: the crowd it walks into outgrows what it kills.
  if (config_.kind == PolicyKind::Reckless) fire = fire && (run_frames_ / 60) % 3 == 0;
  ++fire_phase_;
  input_.Hold(kFire, fire && (fire_phase_ % kFireReleaseFrames) != 0);
  // The weapons of the two triggered groups fire once per press of their keys.
  if (fire && fire_phase_ % 10 == 0) input_.Tap(fire_phase_ % 20 == 0 ? kGroup2 : kGroup3);
  // Move: the survivor kites around the arena; the reckless one walks at the nearest enemy.
  engine::Vector3 want{0, 0, 0};
  const game::LevelPoints* points = game::GameState::level_points.get();
  const bool waves = points != nullptr && points->arena_spawner && points->arena_spawner->advance_waves;
  if (config_.kind == PolicyKind::Reckless) {
    if (has_target) want = {nearest.x - me.x, 0, nearest.z - me.z};
  } else {
    // Hurt while hardly moving for a moment: cornered.
    if (p->health < last_health_) {
      const float mx = me.x - anchor_.x;
      const float mz = me.z - anchor_.z;
      if (mx * mx + mz * mz < kCorneredDistance * kCorneredDistance && run_frames_ - anchor_frame_ > kCorneredFrames)
        cornered_ = true;
    }
    last_health_ = p->health;
    if (run_frames_ - anchor_frame_ > kAnchorFrames) {
      anchor_ = me;
      anchor_frame_ = run_frames_;
    }
    want = KiteDirection(me, danger);
    // The last few enemies of a wave (the arena's wave counter shows it runs waves): walk in to a safe distance rather than kite them for ever.
    if (waves && !danger && has_target && live <= kFewEnemies && nearest_d2 > kCloseInRadius * kCloseInRadius)
      want = {nearest.x - me.x, 0, nearest.z - me.z};
  }
  // A shop station in the arena: with gold to spend and nothing close, walk to it and use it.
  if (engine::Vector3 station; nearest_d2 > kStationClearance * kStationClearance && StationToVisit(*p, station)) {
    const engine::Vector3 to{station.x - me.x, 0, station.z - me.z};
    if (to.x * to.x + to.z * to.z > kStationReach * kStationReach) {
      want = to;
    } else if (fire_phase_ % 10 == 0) {
      input_.Tap(kUse);
    }
  }
  if (config_.kind != PolicyKind::Reckless) {
    // Pressed close: the dash key (a skill may grant a dash) and, with its charge full, the ability.
    if (danger && fire_phase_ % 20 == 0) input_.Tap(kSkill);
    if (nearest_d2 < kThreatRadius * kThreatRadius && p->ability_charge_max > 0 &&
        p->ability_charge >= p->ability_charge_max && !p->ability_active)
      input_.Tap(kAbility);
  }
  // Stuck against something: circle the other way.
  const float moved = (me.x - last_position_.x) * (me.x - last_position_.x) + (me.z - last_position_.z) * (me.z - last_position_.z);
  last_position_ = me;
  if ((want.x != 0 || want.z != 0) && moved < 1e-6f) {
    if (++stuck_run_frames_ > 30) {
      strafe_sign_ = -strafe_sign_;
      stuck_run_frames_ = 0;
      want = {want.z * strafe_sign_, 0, -want.x * strafe_sign_};
    }
  } else {
    stuck_run_frames_ = 0;
  }
  bool keys[4] = {false, false, false, false};
  if (want.x != 0 || want.z != 0) {
    // In the view's frame: forward along the yaw, right across it.
    const float r = yaw / 57.29578f;
    const float fwd = want.x * std::sin(r) + want.z * std::cos(r);
    const float right = want.x * std::cos(r) - want.z * std::sin(r);
    const float len = std::sqrt(fwd * fwd + right * right);
    if (len > 1e-6f) {
      keys[0] = fwd / len > 0.38f;
      keys[2] = fwd / len < -0.38f;
      keys[3] = right / len > 0.38f;
      keys[1] = right / len < -0.38f;
    }
  }
  for (int i = 0; i < 4; ++i) input_.Hold(kMoveKeys[i], keys[i]);
}

void PlayerPolicy::ReadObstacles() {
  obstacles_read_ = true;
  obstacles_.clear();
  // The solid boxes that stand above the floor and are larger than a body: the walls and pillars.
  for (const auto& box : engine::Object::FindObjectsOfType<engine::BoxCollider>()) {
    if (!box || box->is_trigger()) continue;
    const auto t = box->transform();
    const engine::Vector3 s = t->lossy_scale();
    const engine::Vector3 c = t->position() + box->center();
    const engine::Vector3 half{std::fabs(box->size().x * s.x) * 0.5f, std::fabs(box->size().y * s.y) * 0.5f,
                               std::fabs(box->size().z * s.z) * 0.5f};
    if (c.y + half.y < 0.5f || std::fmax(half.x, half.z) < 1.25f) continue;
    obstacles_.push_back({c.x - half.x, c.z - half.z, c.x + half.x, c.z + half.z});
  }
}

engine::Vector3 PlayerPolicy::KiteDirection(const engine::Vector3& me, bool danger) {
  if (!obstacles_read_) ReadObstacles();
  constexpr int kCandidates = 16;
  // The i-th of the steps around the compass the survivor chooses from.
  auto candidate = [](int i) {
    const float a = static_cast<float>(i) * (6.2831853f / kCandidates);
    return engine::Vector3{std::sin(a), 0, std::cos(a)};
  };
  engine::Vector3 drop{0, 0, 0};
  const bool seek_drop = !danger && NearestDrop(me, kDropSeekRadius, drop);
  engine::Vector3 to_drop{drop.x - me.x, 0, drop.z - me.z};
  if (const float l = std::sqrt(to_drop.x * to_drop.x + to_drop.z * to_drop.z); l > 1e-3f) to_drop = {to_drop.x / l, 0, to_drop.z / l};
  const float r_me = std::sqrt(me.x * me.x + me.z * me.z);
  const engine::Vector3 tangent = r_me > 1e-3f ? engine::Vector3{-me.z / r_me * strafe_sign_, 0, me.x / r_me * strafe_sign_}
                                               : engine::Vector3{1, 0, 0};
  // Cornered (hurt while hardly moving): the enemies that stop at striking distance all around
  // outweigh every step of the field below, so the survivor stays and is struck down. It breaks out
  // through the widest gap between the enemies around, leaning toward the open arena, and keeps
  // that way for a while even through a strike.
  if (break_frames_ > 0) {
    --break_frames_;
    last_want_ = break_dir_;
    return break_dir_;
  }
  if (cornered_) {
    cornered_ = false;
    float best_gap = -1e30f;
    for (int i = 0; i < kCandidates; ++i) {
      const engine::Vector3 d = candidate(i);
      // A wall or pillar a few steps ahead rules a way out.
      const float qx = me.x + d.x * 3.0f;
      const float qz = me.z + d.z * 3.0f;
      bool blocked = false;
      for (const Rect& r : obstacles_)
        blocked = blocked || (qx > r.x0 - kBodyClearance && qx < r.x1 + kBodyClearance && qz > r.z0 - kBodyClearance &&
                              qz < r.z1 + kBodyClearance);
      if (blocked) continue;
      // The angle to the nearest enemy's bearing, as 1 - its cosine, counted up to a right angle.
      float score = 1.0f;
      for (const engine::Vector3& e : threats_) {
        const float ex = e.x - me.x;
        const float ez = e.z - me.z;
        const float el = std::sqrt(ex * ex + ez * ez);
        if (el > kBreakOutRadius || el < 1e-3f) continue;
        score = std::fmin(score, 1.0f - (d.x * ex + d.z * ez) / el);
      }
      if (r_me > 1e-3f) score -= 0.3f * (d.x * me.x + d.z * me.z) / r_me;
      if (score > best_gap) {
        best_gap = score;
        break_dir_ = d;
      }
    }
    if (best_gap > -1e29f) {
      break_frames_ = kBreakOutFrames;
      last_want_ = break_dir_;
      return break_dir_;
    }
  }
  float best = 1e30f;
  engine::Vector3 best_dir{0, 0, 0};
  for (int i = 0; i < kCandidates; ++i) {
    const engine::Vector3 d = candidate(i);
    float cost = 0;
    // Two look-aheads: the next steps and where the run leads a little later.
    for (const float reach : {1.5f, 4.0f}) {
      const float qx = me.x + d.x * reach;
      const float qz = me.z + d.z * reach;
      for (const engine::Vector3& e : threats_) {
        const float d2 = (qx - e.x) * (qx - e.x) + (qz - e.z) * (qz - e.z);
        cost += 20.0f / std::fmax(d2, 0.25f);
      }
      for (const Rect& r : obstacles_) {
        const float dx = std::fmax(std::fmax(r.x0 - qx, 0.0f), qx - r.x1);
        const float dz = std::fmax(std::fmax(r.z0 - qz, 0.0f), qz - r.z1);
        const float dist = std::sqrt(dx * dx + dz * dz);
        if (dist < kWallMargin) cost += (kWallMargin - dist) * (kWallMargin - dist) * 3.0f;
      }
      const float rq = std::sqrt(qx * qx + qz * qz);
      cost += 0.01f * (rq - kCircleRadius) * (rq - kCircleRadius);
    }
    cost -= 0.6f * (d.x * tangent.x + d.z * tangent.z);
    cost -= 0.3f * (d.x * last_want_.x + d.z * last_want_.z);
    if (seek_drop) cost -= 1.5f * (d.x * to_drop.x + d.z * to_drop.z);
    if (cost < best) {
      best = cost;
      best_dir = d;
    }
  }
  last_want_ = best_dir;
  return best_dir;
}

bool PlayerPolicy::StationToVisit(const game::PlayerController& p, engine::Vector3& at) const {
  const game::LevelPoints* points = game::GameState::level_points.get();
  // A dead player uses nothing: the station would open the shop over the end of the run.
  if (points == nullptr || p.health <= 0 || p.run_ending || p.gold < station_gold_ + kStationGoldStep) return false;
  for (const auto& station : points->shop_stations) {
    if (station && station->game_object()->active_in_hierarchy()) {
      at = station->position();
      return true;
    }
  }
  return false;
}

bool PlayerPolicy::HandleLevelUp() {
  game::PlayerController* p = game::PlayerController::Current();
  if (p == nullptr || !p->level_up_screen) return false;
  auto panel = WidgetFinder::FindUnder(p->level_up_screen->game_object(), "Panel");
  // A box counts as chosen once the screen closes or shows other boxes: a click the screen ignored
  // (still revealing, input held back) is clicked again and not counted twice.
  auto commit = [this] {
    if (pending_choice_.empty()) return;
    ++log_.level_up_screens;
    log_.level_up_choices.push_back(pending_choice_);
    pending_choice_.clear();
  };
  if (!Shown(panel)) {
    commit();
    return false;
  }
  std::vector<engine::Ref<engine::GameObject>> boxes;
  std::string shown;
  for (int i = 0; i < 4; ++i)
    if (auto b = WidgetFinder::FindUnder(panel, "Boxes/Box" + std::to_string(i)); WidgetFinder::Clickable(b)) {
      boxes.push_back(b);
      shown += PlainText(TextUnder(b)) + "|";
    }
  if (boxes.empty()) return true;  // revealing: wait for the boxes
  if (shown != pending_boxes_) commit();
  // The seeded rule: the reckless one always takes the first box; the survivor the box whose text
  // promises the most staying power (health, regeneration, armour, shields), a random one among equals.
  size_t pick = 0;
  if (config_.kind != PolicyKind::Reckless) {
    std::vector<size_t> top;
    int best = -1;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const int score = StayingPower(PlainText(TextUnder(boxes[i])));
      if (score > best) top.clear();
      if (score >= best) {
        best = score;
        top.push_back(i);
      }
    }
    pick = top[std::uniform_int_distribution<size_t>(0, top.size() - 1)(rng_)];
  }
  const std::string text = PlainText(TextUnder(boxes[pick]));
  if (pointer_.Click(boxes[pick])) {
    pending_choice_ = boxes[pick]->name() + ": " + text;
    pending_boxes_ = shown;
    Wait(kMenuStepFrames);
  }
  return true;
}

bool PlayerPolicy::HandleShop() {
  game::PlayerController* p = game::PlayerController::Current();
  game::RunShop* shop = p != nullptr ? p->shop.get() : nullptr;
  // The last click's result shows in the purse (also when the purchase closed the shop).
  if (!pending_buy_.empty() && p != nullptr) {
    // The purse as the shop shows it; a free offer taken shows as a card marked sold.
    auto sold = pending_offer_ ? WidgetFinder::FindUnder(pending_offer_, "Sold") : engine::Ref<engine::GameObject>();
    if (p->gold < pending_gold_ || (sold && sold->active_self())) {
      log_.shop_purchases.push_back(pending_buy_ + " for " + std::to_string(std::max(0, pending_gold_ - p->gold)) + " gold");
      log_.gold_spent += std::max(0, pending_gold_ - p->gold);
    }
    pending_offer_ = {};
    pending_buy_.clear();
  }
  if (shop == nullptr || !Shown(shop->shopPanel)) {
    if (shop_frames_ > 0 && p != nullptr) station_gold_ = p->gold;  // a visit just ended
    shop_frames_ = 0;
    return false;
  }
  if (shop_frames_++ == 0) {
    ++log_.shop_visits;
    shop_tried_.clear();
    shop_rerolled_ = false;
    log_.menu_path.push_back("run shop");
  }
  // The shop's own widgets: each offer card's buy button (its twin for the other device stands
  // at the same place), and the close button under the shop's root.
  auto root = WidgetFinder::FindUnder(shop->shopPanel, "Root");
  // Buy what the gold allows: each offer once per visit, in screen order; a refused one costs nothing.
  // An offer counts as tried once a click reached it: while the shop's opening cover lies over the
  // offers (or anything else does), the player waits for it rather than leaving the shop untried.
  if (shop_frames_ < kShopPatienceFrames) {
    bool waiting = false;
    for (int i = 0; i < 4; ++i) {
      auto offer = WidgetFinder::FindUnder(root, "Offers/Offer" + std::to_string(i));
      if (!Shown(offer) || shop_tried_.count(offer.get()) != 0) continue;
      if (Shown(WidgetFinder::FindUnder(offer, "Sold"))) continue;
      for (const char* name : {"Buy", "BuyB"}) {
        auto buy = WidgetFinder::FindUnder(offer, name);
        pending_gold_ = p->gold;
        // The card's name line says what is sold (its first line is the header).
        auto name_line = WidgetFinder::FindUnder(offer, "Name");
        const std::string what = offer->name() + " (" + PlainText(TextUnder(name_line ? name_line : offer)) + ")";
        if (pointer_.Click(buy)) {
          shop_tried_.insert(offer.get());
          pending_buy_ = what;
          pending_offer_ = offer;
          Wait(kMenuStepFrames);
          return true;
        }
        waiting = waiting || WidgetFinder::Clickable(buy);
      }
    }
    if (waiting) return true;
    // Every offer tried and gold left over: one paid re-roll a visit, whose offers are tried in turn.
    if (!shop_rerolled_ && p->gold >= kRerollGold) {
      if (auto reroll = WidgetFinder::FindUnder(root, "Reroll"); pointer_.Click(reroll)) {
        shop_rerolled_ = true;
        shop_tried_.clear();
        pending_gold_ = p->gold;
        pending_buy_ = "re-roll";
        pending_offer_ = {};
        Wait(kMenuStepFrames);
        return true;
      }
    }
  }
  if (auto close = WidgetFinder::FindUnder(root, "Close"); Click(close, "close the run shop")) return true;
  // No way out on screen: the back key closes the shop.
  if (shop_frames_ % 60 == 0) input_.Tap(kEscape);
  return true;
}

bool PlayerPolicy::HandlePickupPanel() {
  game::GameHud* hud = game::GameState::player ? game::GameState::player->hud.get() : nullptr;
  if (hud == nullptr || !Shown(hud->pickupPanel)) return false;
  if (!Click(WidgetFinder::FindUnder(hud->pickupPanel, "Accept"), "accept the pickup") &&
      !Click(WidgetFinder::FindUnder(hud->pickupPanel, "Close"), "close the pickup"))
    input_.Tap(kEscape);
  Wait(kMenuStepFrames);
  return true;
}

bool PlayerPolicy::HandleEndScreen() {
  game::PlayerController* p = game::PlayerController::Current();
  game::GameHud* hud = p != nullptr ? p->hud.get() : nullptr;
  // Every end of a run shows an end-of-run screen with its quit and restart buttons.
  engine::Ref<engine::GameObject> screen;
  if (hud != nullptr && hud->endScreenA && Shown(hud->endScreenA->game_object())) screen = hud->endScreenA->game_object();
  if (hud != nullptr && hud->endScreenB && Shown(hud->endScreenB->game_object())) screen = hud->endScreenB->game_object();
  if (!screen) {
    end_frames_ = 0;
    return false;
  }
  input_.Hold(kFire, false);
  for (const char* k : kMoveKeys) input_.Hold(k, false);
  if (end_frames_++ == 0) {
    log_.run_ended = true;
    log_.menu_path.push_back("end-of-run screen");
    phase_ = Phase::Leaving;
  }
  // The screen ignores input for its first moments; the player reads it for two seconds.
  if (end_frames_ < 120) return true;
  if (end_frames_ == 120) {
    if (!Click(WidgetFinder::FindUnder(screen, "Quit"), "quit to the menu"))
      Note("the end screen's quit button could not be clicked");
    return true;
  }
  // The quit button did not lead to the menu: the back key does.
  if (end_frames_ % 120 == 0) {
    input_.Tap(kEscape);
    log_.menu_path.push_back("key escape (back to the menu)");
  }
  return true;
}

void PlayerPolicy::EndAtLimit() {
  game::PlayerController* p = game::PlayerController::Current();
  input_.Hold(kFire, false);
  for (const char* k : kMoveKeys) input_.Hold(k, false);
  if (!p->paused) {
    if (pause_frames_++ % 30 == 0) {
      input_.Tap(kEscape);
      if (pause_frames_ == 1) log_.menu_path.push_back("key escape (pause at the time limit)");
    }
    return;
  }
  game::GameHud* hud = p->hud.get();
  if (!end_requested_ && hud != nullptr && hud->statsPanel && log_.pause_stats.empty()) {
    for (const auto& row : hud->statsPanel->rows)
      if (row && row->label) log_.pause_stats.push_back(row->label->text());
    log_.pause_max_health = p->GetMaxHealth();
    log_.pause_damage = p->GetDamageMultiplier() + game::RunModifiers::GetModifiedStat(1, game::ModifierKey::Damage, true) - 1;
  }
  if (!end_requested_ && hud != nullptr && Click(WidgetFinder::FindUnder(hud->pausePanel, "MainPage/EndRun"), "end the run")) {
    end_requested_ = true;
    return;
  }
  // Waiting for the end-of-run screen (or for the button to be there).
  if (++pause_frames_ > 900) {
    Note(end_requested_ ? "the run was ended from the pause menu but no end-of-run screen came"
                        : "the pause menu's end-run button could not be clicked");
    done_ = true;
  }
}

}  // namespace runner
