#pragma once
// The seeded player: it goes through the intro and the menus, plays the run and comes back, using
// only the drivers. It reads the scene to see what is shown and where, as a player looks at the
// screen; every choice it makes is a click, a navigation event or device input.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "apps/headless_run/drivers.h"
#include "apps/headless_run/enemy_view.h"
#include "apps/headless_run/floor_plan.h"
#include "apps/headless_run/sightings.h"
#include "engine/core/event.h"
#include "engine/math/vector3.h"

namespace engine {
class TMP_Text;
}

namespace game {
class BossController;
class LookCollectible;
class PlayerController;
class MainMenu;
}

namespace runner {

enum class PolicyKind { Survivor, Reckless };

struct PolicyConfig {
  PolicyKind kind = PolicyKind::Survivor;
  unsigned seed = 1;
  char variant = 'B';
  bool variant_given = false;  // otherwise the variant the profile has
  int slot = -1;               // -1: the slot in use; -2: a new slot; N: that slot's entry
  int stage = -1;              // -1: the first stage offered
  int character = -1;          // -1: the character the menu has chosen
  double limit_seconds = 0;    // run clock at which the run is ended from the pause menu; 0: none
};

// What the player did and saw, for the summary.
struct PlayLog {
  std::vector<std::string> menu_path;       // scenes reached and widgets clicked, in order
  std::vector<std::string> level_up_choices;
  std::vector<std::string> shop_purchases;
  std::vector<std::string> notes;           // screens that did not appear, steps that failed
  std::vector<int> upgrades_bought;         // permanent-upgrade types bought in the menu, in order
  bool run_started = false;                 // the run scene was reached with a player in it
  bool run_ended = false;                   // the end-of-run screen was reached
  bool ended_by_limit = false;              // the policy ended the run at the time limit
  bool back_in_menu = false;                // the main menu was reached after the run
  std::string run_scene;
  int level_up_screens = 0;
  int shop_visits = 0;
  int gold_spent = 0;                       // gold the purchases took, as the player's purse showed
  // The pause page's stat rows as shown at the time-limit pause, with the player's maximum health
  // and damage (multiplier plus the damage key, as a fraction) read from his getters beside them.
  std::vector<std::string> pause_stats;
  float pause_max_health = 0;
  float pause_damage = 0;
};

class PlayerPolicy {
 public:
  PlayerPolicy(const PolicyConfig& config, PlayLog& log);
  ~PlayerPolicy();
  PlayerPolicy(const PlayerPolicy&) = delete;
  PlayerPolicy& operator=(const PlayerPolicy&) = delete;
  // One frame's decisions, made before the frame is stepped.
  void Act();
  // True once the player is back in the main menu after the run, or gave up.
  bool done() const { return done_; }
  // The menu's quit button, clicked when the session ends; false when it cannot be clicked.
  bool ClickQuit();
  // The live enemies as the digest read them after the last step: the player looks at that view
  // while it is current rather than walk the enemies again. Without one it reads its own.
  void ShareEnemyView(EnemyView& view) { enemies_ = &view; }

 private:
  enum class Phase { Start, Menu, Loading, Run, Leaving, Done };
  void ActIntro();
  void ActMenu();
  void ActMenuVariantB(int panel_state);
  void ActMenuVariantA(int panel_state);
  // The permanent-upgrade page: buys what the points allow, then leaves.
  void BuyUpgrades(game::MainMenu& menu);
  void ActRun();
  void Steer();
  // A place of the level the survivor goes to: a seal or shrine to charge (circled within its
  // reach), a beacon to charge or its target, a pickup beacon, an opened exit, or a hunt item to
  // look at from within its look radius.
  struct Goal {
    engine::Vector3 at{0, 0, 0};
    float radius = 0;       // the survivor circles within this distance of it; 0: walks onto it
    float look_radius = 0;  // a hunt item: looked at, with interact held, from within this distance
  };
  // The objective most worth walking to now, nearest first within each kind; false when none is.
  bool ChooseGoal(const engine::Vector3& me, Goal& goal) const;
  // The survivor's step direction: the one of a ring of candidates that keeps farthest from the
  // near enemies and the arena's walls and pillars while circling the arena, or circling (or
  // walking to) the goal when there is one.
  engine::Vector3 KiteDirection(const engine::Vector3& me, bool danger, const Goal* goal);
  // The chase: kites ahead of the pursuer along the corridor, within weapon range of it but out of
  // its reach, off the ground the rolling rocks cover, and toward the opened exit once there is one.
  engine::Vector3 ChaseDirection(const engine::Vector3& me, const game::BossController& boss, bool danger);
  // The pursuer of a chase level while it runs and lives; null otherwise.
  static game::BossController* RunningPursuer();
  void ReadObstacles();
  // The object look-ups the run's reads make, once as a scene loads.
  static void PrimeLevelReads();
  void ReadHazards();
  // Whether a body can stand at the place: on the floor, clear of its edges, walls and pillars. For
  // the places KiteDirection tries, near the position it last gathered the obstacles round.
  bool Walkable(float x, float z) const;
  // True when every place of the way from `me` along `d` (a unit step) up to `length` is walkable,
  // with a margin; false when some may not be (Walkable then tells).
  bool ClearWay(const engine::Vector3& me, const engine::Vector3& d, float length) const;
  // The walls and pillars that may stand on or push a place a way from `me` reaches.
  void GatherNearObstacles(const engine::Vector3& me);
  // Where a shop station stands that is worth walking to with the gold held; false when none is.
  bool StationToVisit(const game::PlayerController& p, engine::Vector3& at) const;
  bool HandleLevelUp();
  bool HandleShop();
  bool HandlePickupPanel();
  bool HandleEndScreen();
  // Between runs, on a profile that has played before: a stat upgrade, a card of the character's
  // tree (one that grants an item, when one can be paid) and that item in the loadout.
  void ActStatShop();
  void ActPreview();
  bool ActLoadout();
  void EndAtLimit();
  // Clicks a widget, records it in the menu path, and waits a few frames before the next step.
  bool Click(const engine::Ref<engine::GameObject>& widget, std::string_view label);
  bool ClickPath(std::string_view path, std::string_view label);
  void Note(const std::string& text);
  // Adds the parts, joined, as a line of one of the log's lists. A line is written into a string
  // of a stock made with the policy, each with room for a line, and the lists were given room
  // then too: the run's frames log their steps without allocating.
  void Log(std::vector<std::string>& list, std::initializer_list<std::string_view> parts);
  void Wait(int frames) { wait_ = frames; }

  PolicyConfig config_;
  PlayLog& log_;
  std::vector<std::string> line_stock_;  // see Log
  std::mt19937 rng_;
  PointerDriver pointer_;
  NavigationDriver navigation_;
  InputDriver input_;
  Phase phase_ = Phase::Start;
  bool done_ = false;
  int wait_ = 0;
  int frame_ = 0;
  std::string last_scene_;
  // The active scene's name, kept by a listener of the scene loads: asked for every frame, the
  // scene manager hands out a copy, which a long name allocates.
  std::string scene_;
  engine::ListenerId scene_listener_ = 0;
  // Menu progress.
  const void* menu_seen_ = nullptr;  // the menu instance the steps below were taken in
  bool variant_done_ = false;
  bool slot_done_ = false;
  int slot_attempts_ = 0;
  bool start_clicked_ = false;
  bool stage_picked_ = false;
  bool character_picked_ = false;
  bool weapon_picked_ = false;
  bool upgrades_done_ = false;  // the upgrade page was visited in this session
  int pending_upgrade_ = -1;    // the upgrade card clicked, until its buy button is
  int clicked_weapon_ = -1;  // the weapon entry clicked on the weapon page, until its effect is read
  int stuck_frames_ = 0;
  int last_panel_state_ = -1;
  bool between_runs_ = false;  // the profile has played a run before this session
  int stat_step_ = 0;          // 0 not yet, 1 the shop opened, 2 an upgrade picked, 3 done
  int preview_step_ = 0;       // 0 not yet, 1 the preview opened, 2 a card picked, 3 done
  int equip_step_ = 0;         // 0 not yet, 1 the item picked, 2 done
  const void* stat_pick_ = nullptr;
  int card_pick_ = 0;          // the card id picked in the preview
  int card_item_ = 0;          // the character item that card grants
  int equip_item_ = 0;         // the item to equip: granted by the card bought
  // Run progress.
  int run_frames_ = 0;
  int fire_phase_ = 0;
  int strafe_sign_ = 1;
  int stuck_run_frames_ = 0;
  // The level's solid boxes as seen from above (min x, min z, max x, max z), read once per run.
  using Rect = FloorRect;
  std::vector<Rect> obstacles_;
  Rect floor_{-30, -30, 30, 30};  // the floor the run is played on
  std::vector<engine::Vector3> gates_;  // where the enemies come out
  bool obstacles_read_ = false;
  int obstacles_frame_ = 0;  // the run frame the boxes were read at: a chase level's move on
  std::vector<engine::Ref<game::LookCollectible>> hunt_items_;  // the level's hunt items, read with the boxes
  engine::Vector3 loop_centre_{0, 0, 0};  // where the run started: the survivor circles it
  bool loop_centred_ = false;
  std::vector<Rect> hazards_;  // burning patches on the floor, with a margin
  // The chase's rolling rocks (where and how fast they roll down the corridor) and its pursuer
  // (where, how fast and how far ahead it reaches), read every frame of the chase.
  struct Rock {
    float x, z, speed;
  };
  std::vector<Rock> rocks_;
  // The bolts in flight near the survivor in a chase: where they are and their pace on the floor.
  struct Bolt {
    float x, z, vx, vz;
  };
  std::vector<Bolt> bolts_;
  bool chase_pursuer_ = false;
  float pursuer_z_ = 0;
  float pursuer_speed_ = 0;
  float pursuer_reach_ = 0;
  float pursuer_health_ = 1e30f;  // the pursuer's health when it was last seen to fall, and the frame
  int pursuer_hurt_frame_ = 0;
  int hazards_frame_ = -1000;
  // A live enemy near the player this frame, and how fast it comes on.
  struct Threat {
    engine::Vector3 at;
    float speed;
    bool striking;            // it stands still near the player
    engine::Vector3 facing;   // the way it faces, on the floor
  };
  std::vector<Threat> threats_;
  std::vector<Rect> near_obstacles_;  // see GatherNearObstacles
  std::vector<engine::Vector3> near_gates_;  // the gates that may push a place a way reaches, likewise
  // Per look-ahead of the kiting: the threats near enough to weigh on it, in their order, with what
  // the look-ahead's sums read of each, side by side (see KiteDirection).
  static constexpr int kLookAheads = 3;
  struct CrowdNear {
    float x, z;   // where it stands
    float guard;  // the squared guard distance
    float comes;  // how far it comes on in the look-ahead's time
  };
  std::vector<CrowdNear> crowd_near_[kLookAheads];
  // The enemies near enough to be brushed past or struck on a way's first steps, in their order.
  std::vector<std::uint32_t> brush_near_;
  EnemyView own_enemies_;
  EnemyView* enemies_ = &own_enemies_;
  // What the player saw of each enemy on the frame before: where it was, and the fastest it moved lately.
  Sightings sightings_;
  float top_speed_ = 6.0f;  // the fastest the player has been seen to run lately
  engine::Vector3 last_want_{0, 0, 0};
  // Getting out of a corner: the place and frame the player was a moment ago, the health it had
  // last frame, and the way out taken and for how many more frames.
  engine::Vector3 anchor_{0, 0, 0};
  int anchor_frame_ = 0;
  float last_health_ = 0;
  bool cornered_ = false;
  engine::Vector3 break_dir_{0, 0, 0};
  int break_frames_ = 0;
  engine::Vector3 last_position_{0, 0, 0};
  std::string pending_choice_;  // the box clicked last, until the screen moves on
  std::string pending_boxes_;   // the texts of the boxes shown at that click
  // The level-up screen as read this frame: its boxes, their texts and all of them in a line.
  static constexpr std::size_t kLevelUpBoxes = 4;
  engine::Ref<engine::GameObject> boxes_[kLevelUpBoxes];
  std::string box_texts_[kLevelUpBoxes];
  std::string shown_boxes_;
  std::string lower_text_;
  std::string offer_text_;  // a shop offer's name line
  std::vector<engine::Ref<engine::TMP_Text>> texts_;  // the texts under a widget being read
  int shop_frames_ = 0;
  std::vector<const void*> shop_tried_;  // offers clicked during this visit
  std::string pending_buy_;           // the offer clicked last, until the purse shows the result
  int pending_gold_ = 0;
  bool shop_rerolled_ = false;  // this visit's offers were re-rolled once
  int station_gold_ = 0;  // the purse when the last shop visit ended
  engine::Ref<engine::GameObject> pending_offer_;
  int end_frames_ = 0;
  int pause_frames_ = 0;
  bool limit_reached_ = false;
  bool end_requested_ = false;  // the pause menu's end-run button was clicked
  bool unexplained_pause_noted_ = false;
  int leave_frames_ = 0;
};

}  // namespace runner
