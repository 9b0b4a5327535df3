#include "apps/headless_run/policy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/beacon_delivery_objective.h"
#include "src/arena/charge_beacon.h"
#include "src/arena/charge_shrine.h"
#include "src/arena/collectible_hunt.h"
#include "src/arena/drop_grid.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_exit.h"
#include "src/arena/level_points.h"
#include "src/arena/look_collectible.h"
#include "src/arena/pickup.h"
#include "src/arena/pickup_beacon_spawner.h"
#include "src/arena/player_sequence_object.h"
#include "src/arena/pool_manager.h"
#include "src/arena/seal_objective.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/profile/meta_upgrades.h"
#include "src/enemies/boss_controller.h"
#include "src/enemies/boss_rock_dropper.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_projectile.h"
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
#include "src/weapons/weapon_base.h"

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
// The room made with the policy (see its constructor): log lines and their length, and the near
// enemies, walls and patches of a field.
constexpr std::size_t kStockLines = 512;
constexpr std::size_t kStockLineChars = 128;
constexpr std::size_t kFieldRoom = 1024;

const char* const kMoveKeys[4] = {"<Keyboard>/w", "<Keyboard>/a", "<Keyboard>/s", "<Keyboard>/d"};
const std::string kFire = "<Mouse>/leftButton";
const std::string kEscape = "<Keyboard>/escape";
const std::string kGroup2 = "<Keyboard>/1";
const std::string kGroup3 = "<Keyboard>/2";
const std::string kSkill = "<Keyboard>/f";
const std::string kAbility = "<Keyboard>/q";
const std::string kUse = "<Keyboard>/e";
const std::string kSprint = "<Keyboard>/leftShift";
// The player's running pace is taken to be at least this, and what it was seen to reach fades by
// this factor a frame (to half in about 20 s), so that a slowing item is felt.
constexpr float kMinRunSpeed = 5.0f;
constexpr float kMaxRunSpeed = 16.0f;
constexpr float kSpeedMemory = 0.99943f;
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
// Enemies within this distance weigh on the survivor's choice of direction: the farthest a
// look-ahead of it reaches, and the enemies that can reach that place meanwhile.
constexpr float kKiteRadius = 30.0f;
// An enemy whose pace is not seen is taken to come on this fast (the quicker common kinds).
constexpr float kDefaultEnemySpeed = 5.0f;
// A step faster than this is a jump back from a pool or a push, not an enemy's pace.
constexpr float kMaxEnemySpeed = 15.0f;
// An enemy seen moving slower than this stands: it is striking, or about to.
constexpr float kStandingSpeed = 0.5f;
// The survivor's loop lies this far inside the nearest floor edges from where the run started (half
// that distance where it is narrower): in the survival arena, 18 m round the centre, between the
// pillars and the gates.
constexpr float kLoopInset = 12.0f;
// The look-ahead times, in seconds, of a step's way, and how much each weighs: the nearer, the surer.
constexpr int kHorizonCount = 3;
constexpr float kHorizons[kHorizonCount] = {0.3f, 0.7f, 1.2f};
constexpr float kHorizonWeights[kHorizonCount] = {1.0f, 0.7f, 0.5f};
// A way is walked in steps of this length to find the wall or pillar that ends it.
constexpr float kPathStep = 1.0f;
// A way that a wall or pillar ends leaves the survivor standing for the crowd.
constexpr float kBlockedCost = 20.0f;
// The ways the survivor takes in the next moments (this many seconds of running) pass no enemy
// nearer than this, which costs this much, twice as much straight through it ...
constexpr float kBrushTime = 0.6f;
constexpr float kBrushDistance = 2.5f;
constexpr float kBrushCost = 25.0f;
// Beyond this squared distance the root comes out past the brushing distance.
constexpr float kBrushGuard = (kBrushDistance + 0.01f) * (kBrushDistance + 0.01f);
// ... nor the ground ahead of a striking enemy, where its blow falls (the strikers' reaches 5.25 m
// ahead of them, 1.25 m to either side; a body's width more), which costs this.
constexpr float kBlowReach = 6.0f;
constexpr float kBlowHalfWidth = 2.0f;
constexpr float kBlowCost = 60.0f;
// An enemy that could be this near strikes (the strikers' blow reaches 5.25 m ahead of them) ...
constexpr float kStrikeReach = 6.0f;
// ... which costs this, and more the deeper inside its reach ...
constexpr float kStrikeCost = 30.0f;
constexpr float kStrikeSlope = 10.0f;
// ... while enemies a little farther weigh less the farther they are, and not at all past this
// range: a crowd at the far side of the arena does not drive the survivor into a corner.
constexpr float kCrowdCost = 8.0f;
constexpr float kCrowdRange = 12.0f;
// The floor's edges and the pillars push a place away within these distances, by the square.
constexpr float kEdgeMargin = 8.0f;
// The gates enemies come out of push a place away within this distance (a gate's spawn area
// spreads 3 m to either side).
constexpr float kGateMargin = 8.0f;
constexpr float kWallMargin = 4.0f;
// Beyond these squared distances the root comes out past the wall's and the gate's margins.
constexpr float kWallGuard = (kWallMargin + 0.01f) * (kWallMargin + 0.01f);
constexpr float kGateGuard = (kGateMargin + 0.01f) * (kGateMargin + 0.01f);
constexpr float kEdgeCost = 3.0f;
// A place on a burning patch (its square grown by this margin) costs as much as a blow.
constexpr float kHazardMargin = 1.0f;
constexpr float kHazardCost = 30.0f;
// The patches come and go: they are looked for again after this many frames.
constexpr int kHazardReadFrames = 15;
// The pull back to the loop, by the square of the distance from it (7 m off it weigh about a
// blow); the pull along it; and the preference for keeping the way taken. Chasers slower than the
// survivor that follow it round the loop fall in on a circle inside it (at their share of its
// pace), so a survivor that keeps to the loop keeps the crowd away from it.
constexpr float kLoopPull = 0.6f;
constexpr float kTangentPull = 3.0f;
constexpr float kSteadiness = 0.5f;
// A drop within reach draws the survivor this much; in variant A only when no enemy stands within
// this distance of it.
constexpr float kDropPull = 1.5f;
constexpr float kDropClearance = 8.0f;
// A cornered survivor breaks out past the enemies within this distance ...
constexpr float kBreakOutRadius = 8.0f;
// ... and holds that way for this many frames, one whose ground this far ahead is walkable.
constexpr int kBreakOutFrames = 90;
constexpr float kBreakOutProbe = 3.0f;
// A way out passes a wall or pillar at no less than this (about the body's radius).
constexpr float kBodyClearance = 0.7f;
// Hurt after this many frames within this distance of where it was: cornered.
constexpr int kCorneredFrames = 45;
constexpr float kCorneredDistance = 2.0f;
// The place the survivor was a moment ago is taken anew after this many frames.
constexpr int kAnchorFrames = 90;
// Walking to a goal: each metre farther from it costs this much (a blow outweighs some 15 m), so
// the enemies on the way are still kited; a seal is circled this far inside its reach.
constexpr float kGoalPull = 2.0f;
constexpr float kShrineInset = 2.5f;
// A beacon or its target is stood at this share of the delivery radius from its centre.
constexpr float kDeliveryShare = 0.6f;
// A hunt item is looked at from this far inside its look radius.
constexpr float kLookInset = 1.5f;
// The chase: the survivor keeps within this distance of a point this far ahead of the pursuer (its
// reach is some 6 m, the weapons' range 45 m).
constexpr float kChaseLead = 26.0f;
constexpr float kChasePocket = 6.0f;
// Its reach, grown by what it runs in the look-ahead's time and by this margin, costs as a blow.
constexpr float kPursuerMargin = 3.0f;
// ... or, when the weapons have not hurt it for this many frames, this far ahead and within this.
constexpr int kChaseUnhurtFrames = 600;
constexpr float kChaseCloseLead = 15.0f;
constexpr float kChaseClosePocket = 3.0f;
// The corridor's walls push a place away within this distance.
constexpr float kChaseEdgeMargin = 2.5f;
// A rolling rock (radius 1.5 and a body's width, with a margin) is kept off, along the ground it
// rolls over in this many seconds about the look-ahead's time, at this cost.
constexpr float kRockClearance = 3.2f;
constexpr float kRockSweepTime = 0.25f;
constexpr float kRockCost = 60.0f;
// A bolt in flight is kept this far off where it will be, at this cost.
constexpr float kBoltClearance = 2.0f;
constexpr float kBoltCost = 40.0f;
// An enemy ahead within this distance is shot before the pursuer.
constexpr float kFrontTargetRange = 22.0f;
// A chase level's boxes are read again after this many frames: its corridor parts move on.
constexpr int kChaseReadFrames = 120;
// Something more than this above the player flies: it is no step's obstacle.
constexpr float kAirborneHeight = 4.0f;

bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->active_in_hierarchy(); }

// std::fmax to the bit (the C library's: the first of two equal values, the other of a NaN), for
// the kiting's inner loops, where the library call would be made thousands of times a frame.
inline float Max(float a, float b) { return a >= b || b != b ? a : b; }

// Calls `fn` with each object FindObjectsOfType<T>() lists, in its order, without making the list:
// the hazards and the bolts are looked for many times a run. `fn` looks nothing else up by type.
template <class T, class Fn>
void ForEachObjectOfType(Fn&& fn) {
  for (engine::Object* o : engine::detail::FindableObjectsOfType(false, engine::detail::TypeQuery<T>(),
                                                                 &engine::detail::ObjectCastMatches<T>))
    fn(engine::Ref<T>(dynamic_cast<T*>(o)));
}

// A widget's text as a player reads it: the first text shown under it (its name when there is
// none), without its markup tags, on one line. Written into `out`, with `texts` as the search's
// list: the screens are read every frame they are shown, and both keep their storage.
void ReadText(const engine::Ref<engine::GameObject>& o, std::vector<engine::Ref<engine::TMP_Text>>& texts, std::string& out) {
  out.clear();
  if (!o) return;
  o->GetComponentsInChildren(false, texts);
  const std::string* text = &o->name();
  for (const auto& t : texts)
    if (!t->text().empty()) {
      text = &t->text();
      break;
    }
  bool in_tag = false;
  for (char c : *text) {
    if (c == '<') in_tag = true;
    else if (c == '>') in_tag = false;
    else if (!in_tag) out += c == '\n' ? ' ' : c;
  }
}

// How much a level-up box's text speaks of staying alive, for the survivor's choice (`lower` holds
// the text in lower case meanwhile).
int StayingPower(const std::string& text, std::string& lower) {
  lower.assign(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  int score = 0;
  for (const auto& [word, weight] : {std::pair<const char*, int>{"regenerat", 3}, {"armour", 3}, {"armor", 3},
                                     {"max health", 3}, {"health", 2}, {"shield", 2}, {"heal", 1}})
    if (lower.find(word) != std::string::npos) score += weight;
  return score;
}

// A lobbed bomb comes down where the view meets the ground at its launch, so the view drops to the
// target's feet this long before such a weapon's next shot is due, and comes up again once it
// has fired: the other weapons keep their aim at the body. Only the weapons of the two hands
// follow the trigger: one held in another group is not looked at.
constexpr float kLobLeadSeconds = 0.25f;
// How far below an enemy's position its feet are looked for on the ground.
constexpr float kFeetProbe = 10.0f;

bool LobbedShotDue(game::PlayerController& p) {
  const float now = engine::Time::time();
  for (std::size_t g = 0; g < 2; ++g)
    for (const engine::Ref<game::WeaponBase>& w : p.weapons[g]) {
      if (!w || w->type_id != game::kWeaponCritDamageBoost || w->reload_timer > 0) continue;
      const float rate = w->GetFireRate();
      const float interval = std::max(rate > 0 ? 1.0f / rate : 0.0f, w->ItemRecord().value_a);
      if (now - w->last_shot_time >= interval - kLobLeadSeconds) return true;
    }
  return false;
}

float WrapDegrees(float a) {
  while (a > 180.0f) a -= 360.0f;
  while (a < -180.0f) a += 360.0f;
  return a;
}

std::string SettingsPath(bool variant_b) {
  return variant_b ? "MainPage/SettingsB" : "MainPage/MainButtonsA/SettingsA";
}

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
    : config_(config), log_(log), rng_(config.seed * 2654435761u + 17u) {
  // Room made before the run, for what its frames keep: the log's lines (a run logs some hundreds,
  // a few dozen characters each), a field's threats and the screens' texts.
  line_stock_.resize(kStockLines);
  for (std::string& line : line_stock_) line.reserve(kStockLineChars);
  for (std::vector<std::string>* list : {&log_.menu_path, &log_.level_up_choices, &log_.shop_purchases, &log_.notes, &log_.pause_stats})
    list->reserve(list->size() + kStockLines);
  threats_.reserve(kFieldRoom);
  brush_near_.reserve(kFieldRoom);
  for (std::vector<CrowdNear>& near : crowd_near_) near.reserve(kFieldRoom);
  obstacles_.reserve(kFieldRoom);
  hunt_items_.reserve(kFieldRoom);
  gates_.reserve(kFieldRoom);
  near_obstacles_.reserve(kFieldRoom);
  near_gates_.reserve(kFieldRoom);
  hazards_.reserve(kFieldRoom);
  rocks_.reserve(kFieldRoom);
  bolts_.reserve(kFieldRoom);
  for (std::string* text : {&shown_boxes_, &lower_text_, &offer_text_, &pending_choice_, &pending_boxes_, &pending_buy_})
    text->reserve(kStockLineChars * kLevelUpBoxes);
  for (std::string& text : box_texts_) text.reserve(kStockLineChars);
  texts_.reserve(kFieldRoom);
  shop_tried_.reserve(kFieldRoom);
  // The scene loaded Single is the active one from then on.
  scene_ = engine::SceneManager::GetActiveScene().name();
  scene_.reserve(kStockLineChars);
  scene_listener_ = engine::SceneManager::scene_loaded().AddListener([this](engine::Scene loaded, engine::LoadSceneMode mode) {
    if (mode == engine::LoadSceneMode::Single) scene_.assign(loaded.name());
    PrimeLevelReads();
  });
}

void PlayerPolicy::PrimeLevelReads() {
  // The engine keeps an index of each queried type's objects, made at the type's first look-up and
  // grown with the scene: looked up once as a level loads, the run's reads of its boxes and
  // projectiles mid-run grow nothing.
  const auto nothing = [](const auto&) {};
  ForEachObjectOfType<game::LookCollectible>(nothing);
  ForEachObjectOfType<engine::BoxCollider>(nothing);
  ForEachObjectOfType<game::PuddleProjectile>(nothing);
  ForEachObjectOfType<game::EnemyProjectile>(nothing);
}

PlayerPolicy::~PlayerPolicy() { engine::SceneManager::scene_loaded().RemoveListener(scene_listener_); }

void PlayerPolicy::Note(const std::string& text) { Log(log_.notes, {text}); }

void PlayerPolicy::Log(std::vector<std::string>& list, std::initializer_list<std::string_view> parts) {
  std::string line;
  if (!line_stock_.empty()) {
    line.swap(line_stock_.back());
    line_stock_.pop_back();
  }
  for (const std::string_view part : parts) line.append(part);
  list.push_back(std::move(line));
}

bool PlayerPolicy::Click(const engine::Ref<engine::GameObject>& widget, std::string_view label) {
  if (!pointer_.Click(widget)) return false;
  Log(log_.menu_path, {label});
  Wait(kMenuStepFrames);
  stuck_frames_ = 0;
  return true;
}

bool PlayerPolicy::ClickPath(std::string_view path, std::string_view label) {
  return Click(WidgetFinder::Find(path), label);
}

void PlayerPolicy::Act() {
  ++frame_;
  input_.BeginFrame();
  const std::string& scene = scene_;
  if (scene != last_scene_) {
    Log(log_.menu_path, {"scene ", scene});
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
        loop_centred_ = false;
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
    Log(log_.menu_path, {"key space (skip the intro)"});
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
    // The hub's stage header leads to the stage selection, as a player takes it from the header
    // row; the play button remains the way when the header cannot be clicked.
    if (ClickPath("VariantBRoot/HubHeaders/Stage", "the hub's stage header")) return;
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
  if (!IsMenuScene(scene_)) return false;
  if (ClickPath("MainPage/Quit", "quit")) return true;
  // On another page: the back key, toward the main page.
  input_.BeginFrame();
  input_.Tap(kEscape);
  Log(log_.menu_path, {"key escape (back)"});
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
    input_.Hold(kSprint, false);
    return;
  }
  if (p->cinematic && !p->run_ending) {
    // The run's opening sequence: a click skips it, as the start panel says.
    if (run_frames_ % 60 == 30) {
      input_.Tap(kFire);
      if (run_frames_ == 30) Log(log_.menu_path, {"click (skip the run's intro)"});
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
    input_.Hold(kSprint, false);
    return;
  }
  const engine::Vector3 me = p->transform()->position();
  // How fast the player runs, as it sees the arena go by: the look-ahead of the kiting walks that
  // far. A frame's step longer than the fastest pace is a push or a dash, not its pace.
  const float dt = engine::Time::delta_time();
  if (dt > 0 && run_frames_ > 1) {
    const float step = std::sqrt((me.x - last_position_.x) * (me.x - last_position_.x) +
                                 (me.z - last_position_.z) * (me.z - last_position_.z)) / dt;
    if (step < kMaxRunSpeed) top_speed_ = std::clamp(std::fmax(top_speed_ * kSpeedMemory, step), kMinRunSpeed, kMaxRunSpeed);
  }
  // The nearest live enemy, and the escape direction from the near ones.
  engine::Vector3 nearest{0, 0, 0};
  float nearest_d2 = 1e30f;
  threats_.clear();
  int live = 0;
  // In a chase the survivor shoots what stands in its way before the pursuer behind it.
  game::BossController* pursuer = config_.kind != PolicyKind::Reckless ? RunningPursuer() : nullptr;
  engine::Vector3 front{0, 0, 0};
  float front_d2 = kFrontTargetRange * kFrontTargetRange;
  bool has_front = false;
  sightings_.BeginFrame(frame_);
  if (game::EnemyManager* m = game::GameState::enemy_manager.get()) {
    if (!enemies_->Current(*m)) enemies_->Read(*m);
    const std::vector<SeenEnemy>& seen = enemies_->enemies();
    constexpr std::size_t kSightAhead = 8;
    for (std::size_t k = 0; k < std::min(kSightAhead, seen.size()); ++k) sightings_.Prefetch(seen[k].key);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (i + kSightAhead < seen.size()) sightings_.Prefetch(seen[i + kSightAhead].key);
      const SeenEnemy& e = seen[i];
      if (!e.active || e.health <= 0) continue;
      // The level's standing targets (kind 0, such as the health point) neither chase nor strike:
      // no threat to flee and no enemy to face.
      if (e.kind == 0) continue;
      const engine::Vector3 at = e.at;
      engine::Vector3 d{me.x - at.x, 0, me.z - at.z};
      const float d2 = d.x * d.x + d.z * d.z;
      ++live;
      if (d2 < nearest_d2) {
        nearest_d2 = d2;
        nearest = at;
      }
      // How fast it comes on, as a player sees it walk: the fastest it was seen to move lately.
      bool seen_before = false;
      Sightings::Track& track = sightings_.Sight(e.key, seen_before);
      const float step = seen_before && dt > 0
                             ? std::sqrt((at.x - track.at.x) * (at.x - track.at.x) + (at.z - track.at.z) * (at.z - track.at.z)) / dt
                             : -1.0f;
      if (!seen_before) track.pace = kDefaultEnemySpeed;  // new in sight, or back from a pool
      else if (step < kMaxEnemySpeed) track.pace = Max(track.pace * kSpeedMemory, step);
      track.at = at;
      const bool flying = at.y - me.y > kAirborneHeight;
      if (pursuer != nullptr && !flying && e.enemy != pursuer->body.get() &&
          (at.z - me.z) * game::BossController::kChaseDirection > -kBodyClearance &&
          d2 < front_d2) {
        front_d2 = d2;
        front = at;
        has_front = true;
      }
      // What hovers well above the floor (the pursuer's flyers) is no obstacle to a step.
      if (d2 < kKiteRadius * kKiteRadius && !flying) {
        const engine::Vector3 f = e.enemy->game_object_ptr()->transform_ptr()->forward();
        // Standing still close by: it is striking, and its blow falls ahead of it.
        const bool striking = step >= 0 && step < kStandingSpeed;
        threats_.push_back({at, track.pace, striking, {f.x, 0, f.z}});
      }
    }
  }
  const bool has_target = nearest_d2 < 1e29f;
  const bool danger = nearest_d2 < kDangerRadius * kDangerRadius;
  // What is aimed at: the nearest enemy; in a chase, the nearest in the way, else the pursuer.
  engine::Vector3 aim = nearest;
  float aim_d2 = nearest_d2;
  if (has_front) {
    aim = front;
    aim_d2 = front_d2;
  } else if (pursuer != nullptr) {
    const engine::Vector3 at = pursuer->body->transform()->position();
    const float d2 = (at.x - me.x) * (at.x - me.x) + (at.z - me.z) * (at.z - me.z);
    if (d2 < kFireRange * kFireRange) {
      aim = at;
      aim_d2 = d2;
    }
  }
  // The objective to walk to, and a hunt item within its look radius: looked at with interact held.
  Goal goal;
  const bool has_goal = config_.kind != PolicyKind::Reckless && pursuer == nullptr && ChooseGoal(me, goal);
  const bool look_at_goal = has_goal && goal.look_radius > 0 && !danger &&
                            (goal.at.x - me.x) * (goal.at.x - me.x) + (goal.at.z - me.z) * (goal.at.z - me.z) <
                                goal.look_radius * goal.look_radius;
  // Aim: turn the view toward the target by mouse movement, through the player's own look scale.
  const float yaw = p->look_angles.y;
  const float pitch = p->look_angles.x;
  const float gain = std::fmax(0.005f, game::PlayerOptions::LookSensitivity()) * std::fmax(0.01f, p->mouse_look_scale);
  engine::Vector2 mouse{0, 0};
  float want_pitch = 0;
  if (look_at_goal) {
    const engine::Vector3 eye = p->camera_transform ? p->camera_transform->position() : me;
    const float want_yaw = std::atan2(goal.at.x - eye.x, goal.at.z - eye.z) * 57.29578f;
    mouse.x = std::clamp(WrapDegrees(want_yaw - yaw) / gain, -400.0f, 400.0f);
    // Downward is a positive pitch.
    const float across = std::sqrt((goal.at.x - eye.x) * (goal.at.x - eye.x) + (goal.at.z - eye.z) * (goal.at.z - eye.z));
    want_pitch = std::atan2(eye.y - goal.at.y, std::fmax(across, 0.1f)) * 57.29578f;
  } else if (aim_d2 < 1e29f) {
    const float want_yaw = std::atan2(aim.x - me.x, aim.z - me.z) * 57.29578f;
    mouse.x = std::clamp(WrapDegrees(want_yaw - yaw) / gain, -400.0f, 400.0f);
    const engine::Vector3 eye = p->camera_transform ? p->camera_transform->position() : me;
    engine::RaycastHit feet;
    if (LobbedShotDue(*p) && engine::Physics::Raycast(aim, engine::Vector3::down(), feet, kFeetProbe,
                                                      game::EnemyManager::ground_mask()))
      want_pitch = std::atan2(eye.y - feet.point.y, std::fmax(std::sqrt(aim_d2), 0.1f)) * 57.29578f;
  }
  mouse.y = std::clamp(WrapDegrees(pitch - want_pitch) / gain, -100.0f, 100.0f);
  input_.MoveMouse(mouse);
  input_.Hold(kUse, look_at_goal);
  // Fire while something is in range.
  bool fire = aim_d2 < kFireRange * kFireRange;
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
  }
  if (config_.kind != PolicyKind::Reckless) {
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
    if (pursuer != nullptr) {
      want = ChaseDirection(me, *pursuer, danger);
      // Once the chase is over the survivor circles where it then stands, not where the run began.
      loop_centred_ = false;
    } else {
      rocks_.clear();
      bolts_.clear();
      chase_pursuer_ = false;
      want = KiteDirection(me, danger, has_goal ? &goal : nullptr);
    }
    // The last few enemies of a wave (the arena's wave counter shows it runs waves): walk in to a safe distance rather than kite them for ever.
    if (waves && !danger && has_target && live <= kFewEnemies && nearest_d2 > kCloseInRadius * kCloseInRadius)
      want = {nearest.x - me.x, 0, nearest.z - me.z};
  }
  // A shop station in the arena: with gold to spend and nothing close, walk to it and use it.
  if (engine::Vector3 station;
      pursuer == nullptr && nearest_d2 > kStationClearance * kStationClearance && StationToVisit(*p, station)) {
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
  // Variant A's player sprints while the key is held: the survivor runs at its best pace.
  const bool moving = keys[0] || keys[1] || keys[2] || keys[3];
  input_.Hold(kSprint, config_.kind != PolicyKind::Reckless && !game::GameState::IsVariantB() && moving);
}

void PlayerPolicy::ReadObstacles() {
  obstacles_read_ = true;
  obstacles_frame_ = run_frames_;
  obstacles_.clear();
  hunt_items_.clear();
  ForEachObjectOfType<game::LookCollectible>([this](const engine::Ref<game::LookCollectible>& item) {
    if (item) hunt_items_.push_back(item);
  });
  float floor_area = 0.0f;
  // The solid boxes that stand above the floor and are larger than a body: the walls and pillars;
  // and the widest box whose top is the floor: the ground the run is played on.
  ForEachObjectOfType<engine::BoxCollider>([&](const engine::Ref<engine::BoxCollider>& box) {
    if (!box || box->is_trigger()) return;
    const auto t = box->transform();
    const engine::Vector3 s = t->lossy_scale();
    const engine::Vector3 c = t->position() + box->center();
    const engine::Vector3 half{std::fabs(box->size().x * s.x) * 0.5f, std::fabs(box->size().y * s.y) * 0.5f,
                               std::fabs(box->size().z * s.z) * 0.5f};
    const Rect r{c.x - half.x, c.z - half.z, c.x + half.x, c.z + half.z};
    if (std::fabs(c.y + half.y) < 0.5f && half.x * half.z > floor_area) {
      floor_area = half.x * half.z;
      floor_ = r;
    }
    if (c.y + half.y < 0.5f || std::fmax(half.x, half.z) < 1.25f) return;
    obstacles_.push_back(r);
  });
  gates_.clear();
  if (const game::LevelPoints* points = game::GameState::level_points.get())
    for (const auto& g : points->spawn_points_a)
      if (g) gates_.push_back(g->position());
}

void PlayerPolicy::ReadHazards() {
  hazards_frame_ = run_frames_;
  hazards_.clear();
  // The burning patches lying on the floor, each a square of its scale.
  ForEachObjectOfType<game::PuddleProjectile>([this](const engine::Ref<game::PuddleProjectile>& puddle) {
    if (!puddle || !puddle->landed || !puddle->patch || !puddle->game_object()->active_in_hierarchy()) return;
    const engine::Vector3 c = puddle->patch->position();
    const engine::Vector3 s = puddle->patch->lossy_scale();
    const float half = std::fmax(std::fabs(s.x), std::fabs(s.y)) * 0.5f + kHazardMargin;
    hazards_.push_back({c.x - half, c.z - half, c.x + half, c.z + half});
  });
}

bool PlayerPolicy::ClearWay(const engine::Vector3& me, const engine::Vector3& d, float length) const {
  return WayClear(floor_, near_obstacles_, kBodyClearance, me, d, length);
}

bool PlayerPolicy::Walkable(float x, float z) const { return StandsClear(floor_, near_obstacles_, kBodyClearance, x, z); }

void PlayerPolicy::GatherNearObstacles(const engine::Vector3& me) {
  // Every place a way is tried at lies within the farthest look-ahead's reach, or the breakout's
  // probe, of the player; a wall or pillar farther than that and its margin (with a slack far
  // above the rounding of these sums) neither stands on nor pushes any of them. The others keep
  // their order, so the sums they add to come out the same.
  constexpr float kSlack = 0.5f;
  const float far = std::fmax(kBreakOutProbe, top_speed_ * kHorizons[kHorizonCount - 1]) +
                    std::fmax(kWallMargin, kBodyClearance) + kSlack;
  near_obstacles_.clear();
  for (const Rect& r : obstacles_) {
    const float dx = Max(Max(r.x0 - me.x, 0.0f), me.x - r.x1);
    const float dz = Max(Max(r.z0 - me.z, 0.0f), me.z - r.z1);
    if (!(dx * dx + dz * dz > far * far)) near_obstacles_.push_back(r);
  }
  // A gate pushes only the places within its margin, which the look-ahead's ways reach from here.
  const float gate_far = top_speed_ * kHorizons[kHorizonCount - 1] + kGateMargin + kSlack;
  near_gates_.clear();
  for (const engine::Vector3& g : gates_) {
    const float dx = g.x - me.x;
    const float dz = g.z - me.z;
    if (!(dx * dx + dz * dz > gate_far * gate_far)) near_gates_.push_back(g);
  }
}

engine::Vector3 PlayerPolicy::KiteDirection(const engine::Vector3& me, bool danger, const Goal* goal) {
  if (!obstacles_read_) ReadObstacles();
  if (run_frames_ - hazards_frame_ >= kHazardReadFrames) ReadHazards();
  GatherNearObstacles(me);
  constexpr int kCandidates = 24;
  // The steps around the compass the survivor chooses from, worked out once.
  static const std::array<engine::Vector3, kCandidates> kSteps = [] {
    std::array<engine::Vector3, kCandidates> steps{};
    for (int i = 0; i < kCandidates; ++i) {
      const float a = static_cast<float>(i) * (6.2831853f / kCandidates);
      steps[static_cast<std::size_t>(i)] = engine::Vector3{std::sin(a), 0, std::cos(a)};
    }
    return steps;
  }();
  auto candidate = [](int i) { return kSteps[static_cast<std::size_t>(i)]; };
  // The loop the survivor runs round: an ellipse inside the floor, well clear of its edges, so that
  // a crowd following behind never pins it against a wall.
  // The loop is a circle round the place the run started, as wide as the floor allows on its
  // narrower side: a long floor (the corridor) is not run along, into what waits at its far end.
  if (!loop_centred_) {
    loop_centred_ = true;
    loop_centre_ = me;
  }
  // A goal takes the loop's place: the survivor circles within its radius, or walks onto it; the
  // pull toward it grows with the distance only linearly, so that the enemies on the way still
  // weigh more than a few metres of the walk.
  const float cx = goal != nullptr ? goal->at.x : loop_centre_.x;
  const float cz = goal != nullptr ? goal->at.z : loop_centre_.z;
  const float hx = std::fmin(cx - floor_.x0, floor_.x1 - cx);
  const float hz = std::fmin(cz - floor_.z0, floor_.z1 - cz);
  const float half = std::fmin(hx, hz);
  const float ax = goal != nullptr ? std::fmax(0.1f, goal->radius) : std::fmax(2.0f, half - std::fmin(kLoopInset, half * 0.5f));
  const float az = ax;
  const float ux = (me.x - cx) / ax;
  const float uz = (me.z - cz) / az;
  const float u = std::sqrt(ux * ux + uz * uz);
  engine::Vector3 tangent{1, 0, 0};
  // A goal walked onto has no way round it: nothing pulls along.
  if (goal != nullptr && (goal->radius < 1.0f || u > 1.0f)) {
    tangent = {0, 0, 0};
  } else if (u > 1e-3f) {
    tangent = {-uz * ax * static_cast<float>(strafe_sign_), 0, ux * az * static_cast<float>(strafe_sign_)};
    const float l = std::sqrt(tangent.x * tangent.x + tangent.z * tangent.z);
    tangent = {tangent.x / l, 0, tangent.z / l};
  }
  engine::Vector3 drop{0, 0, 0};
  bool seek_drop = !danger && NearestDrop(me, kDropSeekRadius, drop);
  // In the corridor the crowd stands between the survivor and most drops: one is worth the walk
  // only where no enemy could strike on the way. The open arena's drops are taken as they come.
  for (const Threat& e : threats_) {
    if (!seek_drop || game::GameState::IsVariantB()) break;
    const float dx = drop.x - e.at.x;
    const float dz = drop.z - e.at.z;
    if (dx * dx + dz * dz < kDropClearance * kDropClearance) seek_drop = false;
  }
  engine::Vector3 to_drop{drop.x - me.x, 0, drop.z - me.z};
  if (const float l = std::sqrt(to_drop.x * to_drop.x + to_drop.z * to_drop.z); l > 1e-3f) to_drop = {to_drop.x / l, 0, to_drop.z / l};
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
      if (!Walkable(me.x + d.x * kBreakOutProbe, me.z + d.z * kBreakOutProbe)) continue;
      // The angle to the nearest enemy's bearing, as 1 - its cosine, counted up to a right angle.
      float score = 1.0f;
      for (const Threat& t : threats_) {
        const float ex = t.at.x - me.x;
        const float ez = t.at.z - me.z;
        const float el = std::sqrt(ex * ex + ez * ez);
        if (el > kBreakOutRadius || el < 1e-3f) continue;
        score = std::fmin(score, 1.0f - (d.x * ex + d.z * ez) / el);
      }
      const float mx = me.x - cx;
      const float mz = me.z - cz;
      if (const float ml = std::sqrt(mx * mx + mz * mz); ml > 1e-3f) score -= 0.3f * (d.x * mx + d.z * mz) / ml;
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
  static_assert(kHorizonCount == kLookAheads);
  // For each look-ahead, the enemies that can weigh on a place it reaches (which lies within its
  // reach of the survivor), in their order, and the squared distance from a place beyond which an
  // enemy leaves a gap past the crowd's range (a centimetre's margin over the rounding of the root).
  for (int h = 0; h < kHorizonCount; ++h) {
    const float t = kHorizons[h];
    const float reach = top_speed_ * t;
    crowd_near_[h].clear();
    for (const Threat& e : threats_) {
      const float clear = kCrowdRange + e.speed * t + 0.01f;
      const float far = reach + clear + 0.05f;
      if ((e.at.x - me.x) * (e.at.x - me.x) + (e.at.z - me.z) * (e.at.z - me.z) < far * far)
        crowd_near_[h].push_back({e.at.x, e.at.z, clear * clear, e.speed * t});
    }
  }
  // The first steps of every way stay within this reach: the enemies beyond it weigh on none of them.
  const float brush_reach = top_speed_ * kBrushTime;
  const float brush_far = (brush_reach + kBlowReach) * (brush_reach + kBlowReach);
  brush_near_.clear();
  for (std::size_t k = 0; k < threats_.size(); ++k) {
    const float ex = threats_[k].at.x - me.x;
    const float ez = threats_[k].at.z - me.z;
    if (!(ex * ex + ez * ez > brush_far)) brush_near_.push_back(static_cast<std::uint32_t>(k));
  }
  float best = 1e30f;
  engine::Vector3 best_dir{0, 0, 0};
  for (int i = 0; i < kCandidates; ++i) {
    const engine::Vector3 d = candidate(i);
    float cost = 0;
    // A way that no wall, pillar or floor edge comes near passes every step's test below.
    const bool clear_way = ClearWay(me, d, top_speed_ * kHorizons[kHorizonCount - 1]);
    // Where a run that way leads after each look-ahead time, stopped where a wall or pillar stands
    // in the way; every enemy is taken to come straight at that place at its own pace, and the gap
    // it leaves is what the place is worth.
    // The first steps of the way, walked in the next moments: a way that brushes past an enemy, or
    // crosses the ground ahead of one that stands striking, is struck on the way, whatever lies
    // beyond. Each such enemy counts once, at the worst place the way passes.
    // How many of those steps are walkable, the same for every enemy: found at the first enemy near
    // enough to matter.
    int open_steps = -1;
    for (const std::uint32_t k : brush_near_) {
      const Threat& e = threats_[k];
      const float ex = e.at.x - me.x;
      const float ez = e.at.z - me.z;
      // One that is not striking weighs only where the way brushes past it: no step comes nearer
      // to it than its distance from the way's line, and past the brushing distance it adds nothing.
      if (!e.striking && std::fabs(ex * d.z - ez * d.x) > kBrushDistance + 0.01f) continue;
      if (open_steps < 0) {
        open_steps = 0;
        for (float s = kPathStep; s <= brush_reach && (clear_way || Walkable(me.x + d.x * s, me.z + d.z * s)); s += kPathStep)
          ++open_steps;
      }
      float worst = 0;
      int step = 0;
      for (float s = kPathStep; s <= brush_reach && step < open_steps; s += kPathStep, ++step) {
        const float px = me.x + d.x * s;
        const float pz = me.z + d.z * s;
        const float rx = px - e.at.x;
        const float rz = pz - e.at.z;
        // The root only where it can come out within the brushing distance.
        const float r2 = rx * rx + rz * rz;
        if (r2 < kBrushGuard) {
          const float dist = std::sqrt(r2);
          if (dist < kBrushDistance) worst = Max(worst, kBrushCost * (2.0f - dist / kBrushDistance));
        }
        if (e.striking) {
          const float ahead = rx * e.facing.x + rz * e.facing.z;
          const float aside = std::fabs(rx * e.facing.z - rz * e.facing.x);
          if (ahead > -kBodyClearance && ahead < kBlowReach && aside < kBlowHalfWidth) worst = Max(worst, kBlowCost);
        }
      }
      cost += worst;
    }
    float walked = 0;
    bool blocked = false;
    for (int h = 0; h < kHorizonCount; ++h) {
      const float t = kHorizons[h];
      const float reach = top_speed_ * t;
      while (!blocked && walked < reach) {
        const float next = std::fmin(reach, walked + kPathStep);
        if (!clear_way && !Walkable(me.x + d.x * next, me.z + d.z * next)) {
          blocked = true;
          break;
        }
        walked = next;
      }
      const float qx = me.x + d.x * walked;
      const float qz = me.z + d.z * walked;
      float here = blocked ? kBlockedCost : 0.0f;
      for (const CrowdNear& e : crowd_near_[h]) {
        const float dx = qx - e.x;
        const float dz = qz - e.z;
        // Past its guard an enemy leaves a gap wider than the crowd's range: it adds nothing.
        if (dx * dx + dz * dz >= e.guard) continue;
        const float gap = Max(0.0f, std::sqrt(dx * dx + dz * dz) - e.comes);
        if (gap < kStrikeReach) {
          here += kStrikeCost + (kStrikeReach - gap) * kStrikeSlope;
        } else if (gap < kCrowdRange) {
          const float f = 1.0f - gap / kCrowdRange;
          here += kCrowdCost * f * f;
        }
      }
      // The floor's edges: a survivor driven into one has half the ways out.
      // A corner, near two edges, counts both.
      // In the chase's corridor, whose walls stand close on either side, a sidestep from a rock may
      // go near them.
      const float margin = chase_pursuer_ ? kChaseEdgeMargin : kEdgeMargin;
      for (const float edge : {qx - floor_.x0, floor_.x1 - qx, qz - floor_.z0, floor_.z1 - qz})
        if (edge < margin) here += (margin - edge) * (margin - edge) * kEdgeCost;
      for (const Rect& r : near_obstacles_) {
        const float dx = Max(Max(r.x0 - qx, 0.0f), qx - r.x1);
        const float dz = Max(Max(r.z0 - qz, 0.0f), qz - r.z1);
        const float d2 = dx * dx + dz * dz;
        if (d2 >= kWallGuard) continue;
        const float dist = std::sqrt(d2);
        if (dist < kWallMargin) here += (kWallMargin - dist) * (kWallMargin - dist) * kEdgeCost;
      }
      for (const Rect& r : hazards_)
        if (qx > r.x0 && qx < r.x1 && qz > r.z0 && qz < r.z1) here += kHazardCost;
      // The chase: a rock where it will have rolled by then, down the corridor; and the pursuer,
      // whose reach spans the corridor's width.
      constexpr float dir = game::BossController::kChaseDirection;
      for (const Rock& r : rocks_) {
        const float rz = r.z - dir * r.speed * t;
        if (std::fabs(qx - r.x) < kRockClearance && std::fabs(qz - rz) < kRockClearance + r.speed * kRockSweepTime)
          here += kRockCost;
      }
      for (const Bolt& b : bolts_) {
        const float bx = b.x + b.vx * t - qx;
        const float bz = b.z + b.vz * t - qz;
        if (bx * bx + bz * bz < kBoltClearance * kBoltClearance) here += kBoltCost;
      }
      if (chase_pursuer_) {
        const float gap = (qz - pursuer_z_) * dir - pursuer_speed_ * t - pursuer_reach_;
        if (gap < kPursuerMargin) here += kStrikeCost + (kPursuerMargin - gap) * kStrikeSlope;
      }
      // The gates the enemies come out of.
      for (const engine::Vector3& g : near_gates_) {
        const float d2 = (qx - g.x) * (qx - g.x) + (qz - g.z) * (qz - g.z);
        if (d2 >= kGateGuard) continue;
        const float dist = std::sqrt(d2);
        if (dist < kGateMargin) here += (kGateMargin - dist) * (kGateMargin - dist) * kEdgeCost;
      }
      // How far off the loop, in metres (its relative radius taken along the loop's mean radius).
      const float vx = (qx - cx) / ax;
      const float vz = (qz - cz) / az;
      const float off = (std::sqrt(vx * vx + vz * vz) - 1.0f) * 0.5f * (ax + az);
      here += goal != nullptr && off > 0 ? kGoalPull * off : kLoopPull * off * off;
      cost += kHorizonWeights[h] * here;
    }
    cost -= kTangentPull * (d.x * tangent.x + d.z * tangent.z);
    cost -= kSteadiness * (d.x * last_want_.x + d.z * last_want_.z);
    if (seek_drop) cost -= kDropPull * (d.x * to_drop.x + d.z * to_drop.z);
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

bool PlayerPolicy::ChooseGoal(const engine::Vector3& me, Goal& goal) const {
  const game::LevelPoints* points = game::GameState::level_points.get();
  const game::PlayerController* p = game::PlayerController::Current();
  if (points == nullptr || p == nullptr || p->health <= 0 || p->run_ending) return false;
  float best = 1e30f;
  bool found = false;
  auto consider = [&](const engine::Vector3& at, float radius, float look_radius) {
    const float d2 = (at.x - me.x) * (at.x - me.x) + (at.z - me.z) * (at.z - me.z);
    if (d2 >= best) return;
    best = d2;
    goal = {at, radius, look_radius};
    found = true;
  };
  // The level's end waits on these: an opened exit, the delivery's beacons and targets.
  if (const game::LevelExit* exit = points->exit_objective.get();
      exit != nullptr && exit->activated && !exit->entered && exit->game_object()->active_in_hierarchy())
    consider(exit->transform()->position(), 0, 0);
  if (found) return true;
  if (const game::BeaconDeliveryObjective* delivery = points->mode11_objective.get(); delivery != nullptr && delivery->active && !delivery->done) {
    bool carried = false;
    float radius = 0;
    for (const game::BeaconSlot& slot : delivery->slots) {
      const game::ChargeBeacon* beacon = slot.beacon.get();
      if (beacon == nullptr) continue;
      if (beacon->state == game::ChargeBeacon::kCharged) {
        carried = true;
        radius = beacon->delivery_radius * kDeliveryShare;
      }
    }
    for (const game::BeaconSlot& slot : delivery->slots) {
      const game::ChargeBeacon* beacon = slot.beacon.get();
      if (carried && !slot.filled && slot.target) consider(slot.target->position(), radius, 0);
      if (!carried && beacon != nullptr && beacon->state == game::ChargeBeacon::kWaiting &&
          beacon->game_object()->active_in_hierarchy())
        consider(beacon->transform()->position(), beacon->delivery_radius * kDeliveryShare, 0);
    }
    if (found) return true;
  }
  // A revealed seal that is not lit, or the final shrine: circled within its reach until it lights.
  if (const game::SealObjective* seals = points->mode_effect_object.get()) {
    auto shrine = [&](const game::ChargeShrine* s) {
      if (s == nullptr || s->shrine_state != 0 || !s->game_object()->active_in_hierarchy()) return;
      const engine::Vector3 at = s->shrine_transform ? s->shrine_transform->position() : s->transform()->position();
      consider(at, std::sqrt(game::ChargeShrine::kReachSq) - kShrineInset, 0);
    };
    for (const engine::Ref<game::ChargeShrine>& s : seals->seals) shrine(s.get());
    if (seals->final_object) shrine(seals->final_object->game_object()->GetComponent<game::ChargeShrine>().get());
    if (found) return true;
  }
  // A pickup beacon the spawner points an arrow at, and the hunt's shown items.
  if (const game::PickupBeaconSpawner* beacons = game::GameState::pickup_beacons.get()) {
    for (const game::POIArrow& arrow : beacons->arrows)
      if (arrow.target && arrow.target->game_object()->active_in_hierarchy())
        consider(arrow.target->transform()->position(), 0, 0);
  }
  for (const engine::Ref<game::LookCollectible>& item : hunt_items_) {
    if (!item || item->collected || !item->game_object()->active_in_hierarchy()) continue;
    const engine::Vector3 at = item->look_target ? item->look_target->position() : item->transform()->position();
    consider(at, 0, std::fmax(0.5f, item->look_radius - kLookInset));
  }
  return found;
}

game::BossController* PlayerPolicy::RunningPursuer() {
  game::BossController* boss = game::GameState::boss.get();
  if (boss == nullptr || !boss->running || !boss->body || boss->body->is_inactive || boss->body->health <= 0 ||
      !boss->game_object()->active_in_hierarchy())
    return nullptr;
  return boss;
}

engine::Vector3 PlayerPolicy::ChaseDirection(const engine::Vector3& me, const game::BossController& boss, bool danger) {
  if (!obstacles_read_ || run_frames_ - obstacles_frame_ >= kChaseReadFrames) ReadObstacles();
  constexpr float dir = game::BossController::kChaseDirection;
  const engine::Vector3 pursuer = boss.body->transform()->position();
  // The rocks rolling down the corridor toward the pursuer: the ground each covers in the next
  // moments is kept off, as a burning patch is.
  rocks_.clear();
  if (boss.rock_dropper_object) {
    const engine::Ref<game::BossRockDropper> dropper = boss.rock_dropper_object->GetComponent<game::BossRockDropper>();
    const engine::Transform* parent = dropper ? dropper->rock_parent.get() : nullptr;
    for (int c = 0; parent != nullptr && c < parent->child_count(); ++c) {
      const engine::Ref<engine::Transform> child = parent->GetChild(c);
      if (!child || !child->game_object()->active_in_hierarchy()) continue;
      const engine::Ref<game::BossRock> rock = child->GetComponent<game::BossRock>();
      const engine::Vector3 at = child->position();
      if (!rock || (at.z - me.z) * dir < -kRockClearance) continue;  // rolled past
      // A falling rock lands and rolls at half its top speed soon enough.
      rocks_.push_back({at.x, at.z, std::fmax(rock->roll_speed, rock->max_roll_speed * 0.5f)});
    }
  }
  // The pursuer's flyers shoot from above: each bolt in flight toward the survivor, with its pace.
  bolts_.clear();
  ForEachObjectOfType<game::EnemyProjectile>([&](const engine::Ref<game::EnemyProjectile>& bolt) {
    if (!bolt || !bolt->game_object()->active_in_hierarchy() || bolt->travel_stopped) return;
    const engine::Vector3 at = bolt->transform()->position();
    if ((at.x - me.x) * (at.x - me.x) + (at.z - me.z) * (at.z - me.z) > kKiteRadius * kKiteRadius) return;
    const engine::Vector3 v = bolt->transform()->forward() * (bolt->speed * bolt->speed_factor);
    bolts_.push_back({at.x, at.z, v.x, v.z});
  });
  chase_pursuer_ = true;
  pursuer_z_ = pursuer.z;
  pursuer_speed_ = std::fmax(boss.current_speed, 0.0f);
  pursuer_reach_ = boss.catch_distance;
  // The exit, once the level has opened it, lies ahead: the survivor runs for it. Until then it
  // keeps to a stretch of the corridor ahead of the pursuer, in weapon range but out of its reach.
  const game::GameManager* gm = game::GameState::game_manager.get();
  const game::PlayerSequenceObject* exit = gm != nullptr ? gm->sequence_object.get() : nullptr;
  Goal goal;
  if (exit != nullptr && exit->armed && !exit->running && exit->game_object()->active_in_hierarchy()) {
    goal.at = exit->transform()->position();
  } else {
    // Weapons whose reach falls short of that stretch have not hurt the pursuer for a while: the
    // survivor closes in to a nearer one.
    if (boss.body->health < pursuer_health_) {
      pursuer_health_ = boss.body->health;
      pursuer_hurt_frame_ = run_frames_;
    }
    const bool close = run_frames_ - pursuer_hurt_frame_ > kChaseUnhurtFrames;
    const float half_width = 0.5f * (floor_.x1 - floor_.x0);
    goal.at = {0.5f * (floor_.x0 + floor_.x1), me.y, pursuer.z + dir * (close ? kChaseCloseLead : kChaseLead)};
    goal.radius = std::clamp(half_width - kChaseEdgeMargin, 1.0f, close ? kChaseClosePocket : kChasePocket);
  }
  return KiteDirection(me, danger, &goal);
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
    Log(log_.level_up_choices, {pending_choice_});
    pending_choice_.clear();
  };
  if (!Shown(panel)) {
    commit();
    return false;
  }
  // The boxes shown, and their texts: read once, as the screen stands this frame.
  constexpr const char* kBoxPaths[kLevelUpBoxes] = {"Boxes/Box0", "Boxes/Box1", "Boxes/Box2", "Boxes/Box3"};
  std::size_t count = 0;
  shown_boxes_.clear();
  for (const char* path : kBoxPaths)
    if (auto b = WidgetFinder::FindUnder(panel, path); WidgetFinder::Clickable(b)) {
      boxes_[count] = b;
      ReadText(b, texts_, box_texts_[count]);
      shown_boxes_.append(box_texts_[count]).push_back('|');
      ++count;
    }
  if (count == 0) return true;  // revealing: wait for the boxes
  if (shown_boxes_ != pending_boxes_) commit();
  // The seeded rule: the reckless one always takes the first box; the survivor the box whose text
  // promises the most staying power (health, regeneration, armour, shields), a random one among equals.
  size_t pick = 0;
  if (config_.kind != PolicyKind::Reckless) {
    std::size_t top[kLevelUpBoxes];
    std::size_t tops = 0;
    int best = -1;
    for (size_t i = 0; i < count; ++i) {
      const int score = StayingPower(box_texts_[i], lower_text_);
      if (score > best) tops = 0;
      if (score >= best) {
        best = score;
        top[tops++] = i;
      }
    }
    pick = top[std::uniform_int_distribution<size_t>(0, tops - 1)(rng_)];
  }
  if (pointer_.Click(boxes_[pick])) {
    pending_choice_.assign(boxes_[pick]->name()).append(": ").append(box_texts_[pick]);
    pending_boxes_ = shown_boxes_;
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
      const int spent = std::max(0, pending_gold_ - p->gold);
      char digits[16];
      const std::string_view amount(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, spent).ptr - digits));
      Log(log_.shop_purchases, {pending_buy_, " for ", amount, " gold"});
      log_.gold_spent += spent;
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
    Log(log_.menu_path, {"run shop"});
  }
  // The shop's own widgets: each offer card's buy button (its twin for the other device stands
  // at the same place), and the close button under the shop's root.
  auto root = WidgetFinder::FindUnder(shop->shopPanel, "Root");
  // Buy what the gold allows: each offer once per visit, in screen order; a refused one costs nothing.
  // An offer counts as tried once a click reached it: while the shop's opening cover lies over the
  // offers (or anything else does), the player waits for it rather than leaving the shop untried.
  if (shop_frames_ < kShopPatienceFrames) {
    bool waiting = false;
    constexpr std::string_view kOfferPaths[] = {"Offers/Offer0", "Offers/Offer1", "Offers/Offer2", "Offers/Offer3"};
    for (int i = 0; i < 4; ++i) {
      auto offer = WidgetFinder::FindUnder(root, kOfferPaths[i]);
      if (!Shown(offer) || std::find(shop_tried_.begin(), shop_tried_.end(), offer.get()) != shop_tried_.end()) continue;
      if (Shown(WidgetFinder::FindUnder(offer, "Sold"))) continue;
      for (const char* name : {"Buy", "BuyB"}) {
        auto buy = WidgetFinder::FindUnder(offer, name);
        pending_gold_ = p->gold;
        // The card's name line says what is sold (its first line is the header).
        auto name_line = WidgetFinder::FindUnder(offer, "Name");
        ReadText(name_line ? name_line : offer, texts_, offer_text_);
        if (pointer_.Click(buy)) {
          shop_tried_.push_back(offer.get());
          pending_buy_.assign(offer->name()).append(" (").append(offer_text_).append(")");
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
  input_.Hold(kSprint, false);
  if (end_frames_++ == 0) {
    log_.run_ended = true;
    Log(log_.menu_path, {"end-of-run screen"});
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
    Log(log_.menu_path, {"key escape (back to the menu)"});
  }
  return true;
}

void PlayerPolicy::EndAtLimit() {
  game::PlayerController* p = game::PlayerController::Current();
  input_.Hold(kFire, false);
  for (const char* k : kMoveKeys) input_.Hold(k, false);
  input_.Hold(kSprint, false);
  if (!p->paused) {
    if (pause_frames_++ % 30 == 0) {
      input_.Tap(kEscape);
      if (pause_frames_ == 1) Log(log_.menu_path, {"key escape (pause at the time limit)"});
    }
    return;
  }
  game::GameHud* hud = p->hud.get();
  if (!end_requested_ && hud != nullptr && hud->statsPanel && log_.pause_stats.empty()) {
    for (const auto& row : hud->statsPanel->rows)
      if (row && row->label) Log(log_.pause_stats, {row->label->text()});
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
