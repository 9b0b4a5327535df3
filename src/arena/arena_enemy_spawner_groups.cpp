// The arena spawner's kind table of timed single spawns and its group steps: sizes, candidate lists
// with exclusions and no repeats, the finale bag of level type 7, and the members' health.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/math/random.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;

namespace {

// One outcome of a kind-table row: below `limit` (at or below when `inclusive`), one of `kinds`
// with equal chance. The last outcome of a row has no limit.
struct Outcome {
  // Limits are cumulative points on one roll, not shares. With limits 0.3, 0.6 and 0.8 followed by
  // an Else, the second outcome gets about 0.6 - 0.3 = 30 percent.
  float limit;
  bool inclusive;
  // A kind may be listed more than once to raise its chance; DrawOne picks by position, not by
  // distinct kind.
  std::vector<int> kinds;
};

// A row of a kind table: from its start time to the next row's start.
struct Row {
  // Inclusive, so a time exactly equal to it already uses this row.
  double from;
  std::vector<Outcome> outcomes;
};

// Lies above the highest roll of 0.999, and Resolve also tests for it by value, so an outcome with
// this limit accepts whatever reaches it.
constexpr float kElse = 2.0f;

Outcome Below(float limit, std::initializer_list<int> kinds) { return {limit, false, kinds}; }
Outcome AtMost(float limit, std::initializer_list<int> kinds) { return {limit, true, kinds}; }
// Has to come last in its row: Resolve stops at the first outcome that accepts, so anything placed
// after it could not be reached.
Outcome Else(std::initializer_list<int> kinds) { return {kElse, false, kinds}; }
// A row with a single outcome lets Resolve skip the chance roll and go straight to the draw among
// the kinds.
Row Only(double from, std::initializer_list<int> kinds) { return {from, {Else(kinds)}}; }

// "a (n in m), b (k in m)": every kind repeated by its weight, drawn with equal chance.
std::vector<int> Weighted(std::initializer_list<std::pair<int, int>> weights) {
  std::vector<int> kinds;
  // The weights {47, 4}, {40, 4}, {41, 1} give a list of nine entries, so kind 41 comes up once in
  // nine draws. A weight of zero adds nothing; a negative one would turn into a huge count in the
  // cast.
  for (const auto& [kind, weight] : weights) kinds.insert(kinds.end(), static_cast<std::size_t>(weight), kind);
  return kinds;
}

// Built once, on the first call, and then shared. Rows must stay in ascending start time, because
// FromTable takes the last row that has begun, and limits within a row must ascend too.
const std::vector<Row>& LevelOne() {
  static const std::vector<Row> rows{
      Only(0, {47}),
      {60, {Below(0.7f, {47}), Else({40})}},
      {120, {Below(0.3f, {47}), Else({40})}},
      {300, {Below(0.7f, {47, 40}), Else({48})}},
      {390, {Below(0.3f, {47, 40}), Else({48})}},
      {510, {Below(0.8f, {47, 40}), Else({43})}},
      {630, {{0.1f, false, Weighted({{47, 4}, {40, 4}, {41, 1}})}, Else({43})}},
      {720, {Below(0.3f, {40}), Below(0.6f, {48}), Below(0.8f, {43}), Else({47})}},
      {840, {Below(0.4f, {36}), Below(0.8f, {42}), Else({46})}},
      Only(990, {47, 40, 48, 43, 36, 42, 46}),
      {1260, {Below(0.7f, {35}), Else({41})}},
      Only(1320, {45}),
      Only(1380, {44}),
      Only(1440, {39}),
      Only(1500, {38}),
      Only(1560, {37}),
      Only(1620, {35, 45, 39, 36, 38, 37}),
  };
  return rows;
}

// The weighted rows carry a single outcome, so only the weights matter. In the row from 1380 the
// weights add up to 12, which gives kinds 66 and 65 four chances in twelve each.
const std::vector<Row>& LevelTwo() {
  static const std::vector<Row> rows{
      Only(0, {61}),
      {45, {Below(0.7f, {61}), Else({64})}},
      {90, {Below(0.5f, {61}), Else({64})}},
      {180, {Below(0.3f, {61, 64}), Else({60})}},
      {300, {Below(0.15f, {61}), Below(0.3f, {64}), Below(0.9f, {60}), Else({67})}},
      {390, {Below(0.5f, {67}), Below(0.75f, {64}), Else({61})}},
      {480, {Below(0.5f, {60}), Below(0.75f, {64}), Else({61})}},
      Only(600, {67}),
      Only(690, {68}),
      {780, {Below(0.5f, {60}), Below(0.75f, {64}), Else({61})}},
      {870, {Below(0.2f, {66}), Else({67})}},
      {960, {Below(0.8f, {66}), Else({65})}},
      {1080, {Below(0.8f, {61, 64, 60, 67, 66}), Else({65})}},
      {1260, {Below(0.1f, {61, 64, 60, 67, 66}), Else({65})}},
      {1380, {{kElse, false, Weighted({{61, 1}, {64, 1}, {60, 1}, {67, 1}, {66, 4}, {65, 4}})}}},
      {1560, {Below(0.2f, {63}), Else({62})}},
      {1650, {Below(0.8f, {63}), Else({62})}},
      {1770, {{kElse, false, Weighted({{61, 1}, {64, 1}, {60, 1}, {67, 1}, {66, 2}, {65, 2}, {62, 4}, {63, 4}})}}},
  };
  return rows;
}

const std::vector<Row>& LevelThree() {
  static const std::vector<Row> rows{
      Only(0, {72}),
      {60, {Below(0.7f, {72}), Else({80})}},
      {120, {Below(0.5f, {72}), Else({80})}},
      {180, {AtMost(0.3f, {80}), Else({75, 72})}},
      {330, {Below(0.25f, {72}), Below(0.5f, {76}), Below(0.6f, {80}), Else({75})}},
      {450, {Below(0.2f, {76}), Below(0.4f, {75}), Below(0.6f, {80}), Below(0.9f, {72}), Else({79})}},
      {540, {Below(0.5f, {79}), Below(0.7f, {76}), Below(0.9f, {75}), Else({80})}},
      {660, {Below(0.25f, {75}), Below(0.5f, {72}), Below(0.75f, {76}), Else({80})}},
      {780, {Below(0.5f, {79}), Else({82})}},
      {870, {Below(0.5f, {77}), Below(0.8f, {76}), Else({80})}},
      {960, {Below(0.25f, {75}), Below(0.5f, {72}), Below(0.75f, {76}), Else({80})}},
      {1080, {Below(0.25f, {74}), Below(0.5f, {77}), Below(0.75f, {79}), Else({82})}},
      {1170, {Below(0.5f, {74}), Else({77})}},
      {1260, {Below(0.1f, {79}), Below(0.3f, {76}), Below(0.5f, {75}), Below(0.7f, {80}), Else({72})}},
      {1350, {Below(0.1f, {74}), Below(0.2f, {77}), Below(0.4f, {82}), Below(0.6f, {79}), Below(0.8f, {76}),
              Else({80})}},
      {1440, {Below(0.5f, {78}), Else({73})}},
      Only(1560, {72, 80, 79, 75, 76, 82, 77, 74}),
      {1680, {Below(0.2f, {78}), Below(0.4f, {73}), Below(0.525f, {74}), Below(0.65f, {77}), Below(0.75f, {79}),
              Below(0.85f, {82}), Below(0.8875f, {72}), Below(0.925f, {80}), Below(0.9625f, {75}), Else({76})}},
  };
  return rows;
}

// ChooseEnemyKind reads this table for level types 4 and 8 alike, so a change here alters the
// timed spawns of both.
const std::vector<Row>& LevelFour() {
  static const std::vector<Row> rows{
      Only(0, {93}),
      {60, {AtMost(0.7f, {93}), Else({99})}},
      {120, {AtMost(0.5f, {93}), Else({99})}},
      {180, {Below(0.35f, {101}), Below(0.7f, {93}), Else({99})}},
      {270, {AtMost(0.9f, {101}), Else({97})}},
      {330, {Below(0.35f, {97}), Below(0.7f, {93}), Else({99})}},
      {390, {AtMost(0.5f, {97}), Else({101})}},
      Only(450, {97}),
      {480, {Below(0.35f, {101}), Below(0.7f, {99}), Else({93})}},
      Only(540, {102}),
      {600, {Below(0.5f, {102}), Below(0.75f, {97}), Else({93})}},
      {780, {Below(0.4f, {97}), Below(0.6f, {96}), Else({99})}},
      {840, {Below(0.4f, {96}), Below(0.6f, {99}), Else({97})}},
      Only(900, {96}),
      {990, {Below(0.2f, {93}), Below(0.5f, {96}), Below(0.7f, {102}), Else({97})}},
      {1140, {Below(0.4f, {96}), Below(0.6f, {103}), Else({102})}},
      {1200, {Below(0.4f, {103}), Below(0.6f, {96}), Else({102})}},
      {1260, {Below(0.8f, {103}), Below(0.9f, {97}), Else({93})}},
      Only(1320, {93, 99, 101, 97, 102, 96, 103}),
      {1440, {Below(0.5f, {100}), Below(0.75f, {103}), Else({96})}},
      {1470, {Below(0.5f, {94}), Below(0.75f, {103}), Else({96})}},
      Only(1530, {100}),
      Only(1560, {94}),
      Only(1620, {93, 99, 101, 97, 102, 96, 103, 100, 94}),
  };
  return rows;
}

// Start times and limits match LevelThree's row for row, but the kinds are a separate list. A
// timing change made in one table does not reach the other.
const std::vector<Row>& LevelFive() {
  static const std::vector<Row> rows{
      Only(0, {114}),
      {60, {Below(0.7f, {114}), Else({112})}},
      {120, {Below(0.5f, {114}), Else({112})}},
      {180, {AtMost(0.3f, {112}), Else({113, 114})}},
      {330, {Below(0.25f, {114}), Below(0.5f, {116}), Below(0.6f, {112}), Else({113})}},
      {450, {Below(0.2f, {113}), Below(0.4f, {116}), Below(0.6f, {112}), Below(0.9f, {114}), Else({115})}},
      {540, {Below(0.5f, {115}), Below(0.7f, {113}), Below(0.9f, {116}), Else({112})}},
      {660, {Below(0.25f, {116}), Below(0.5f, {114}), Below(0.75f, {113}), Else({112})}},
      {780, {Below(0.5f, {109}), Else({115})}},
      {870, {Below(0.5f, {111}), Below(0.8f, {116}), Else({112})}},
      {960, {Below(0.25f, {113}), Below(0.5f, {114}), Below(0.75f, {116}), Else({112})}},
      {1080, {Below(0.25f, {108}), Below(0.5f, {111}), Below(0.75f, {115}), Else({109})}},
      {1170, {Below(0.5f, {108}), Else({111})}},
      {1260, {Below(0.1f, {115}), Below(0.3f, {116}), Below(0.5f, {113}), Below(0.7f, {112}), Else({114})}},
      {1350, {Below(0.1f, {108}), Below(0.2f, {111}), Below(0.4f, {109}), Below(0.6f, {115}), Below(0.8f, {116}),
              Else({112})}},
      {1440, {Below(0.5f, {110}), Else({107})}},
      Only(1560, {114, 112, 113, 116, 109, 115, 111, 108}),
      {1680, {Below(0.2f, {110}), Below(0.4f, {107}), Below(0.525f, {108}), Below(0.65f, {111}), Below(0.75f, {113}),
              Below(0.85f, {115}), Below(0.8875f, {114}), Below(0.925f, {112}), Below(0.9625f, {116}), Else({109})}},
  };
  return rows;
}

// Where an outcome lists several kinds, its chance is split among them: in the row from 180, kinds
// 120, 122 and 125 share about 30 percent, so each gets about 10.
const std::vector<Row>& LevelSix() {
  static const std::vector<Row> rows{
      Only(0, {122}),
      {45, {Below(0.7f, {122}), Else({125})}},
      {90, {Below(0.5f, {122}), Else({125})}},
      {180, {Below(0.3f, {120, 122, 125}), Else({118})}},
      {300, {Below(0.3f, {121, 122, 125}), Else({120})}},
      {390, {Below(0.5f, {120}), Else({121})}},
      {480, {Below(0.5f, {118}), Below(0.75f, {122}), Else({125})}},
      Only(600, {121}),
      Only(690, {119}),
      {780, {Below(0.5f, {120}), Below(0.75f, {122}), Else({125})}},
      {870, {Below(0.6f, {121}), Below(0.8f, {124}), Else({119})}},
      {960, {Below(0.2f, {126}), Else({124})}},
      {1080, {Below(0.2f, {126}), Below(0.4f, {124}), Below(0.6f, {119}), Below(0.8f, {122}), Else({125})}},
      {1260, {Below(0.1f, {124, 119}), Else({126})}},
      {1380, {Below(0.25f, {126}), Below(0.5f, {124}), Below(0.6f, {119}), Below(0.7f, {121}), Below(0.8f, {120}),
              Below(0.85f, {118}), Below(0.9f, {125}), Else({122})}},
      {1560, {Below(0.8f, {123}), Else({117})}},
      {1650, {Below(0.8f, {117}), Else({123})}},
      {1740, {Below(0.2f, {123}), Below(0.4f, {117}), Below(0.525f, {126}), Below(0.65f, {124}), Below(0.75f, {119}),
              Below(0.85f, {121}), Below(0.8875f, {120}), Below(0.925f, {118}), Below(0.9625f, {125}), Else({122})}},
  };
  return rows;
}

// Level type 7's mix of its late minutes.
const std::vector<Outcome>& MixM() {
  static const std::vector<Outcome> mix{Below(0.05f, {12}), Below(0.1f, {9}),    Below(0.2f, {25}),
                                        Below(0.3f, {5}),   Below(0.4f, {14}),   Below(0.525f, {30}),
                                        Below(0.65f, {29}), Below(0.85f, {27}),  Below(0.8875f, {1}),
                                        Below(0.925f, {2}), Below(0.9625f, {3}), Else({11})};
  return mix;
}

// The first twelve rows bring one kind each for 60 units of time, then the row from 720 mixes all
// twelve with equal chance. The last row holds its own copy of the mix, taken when the table is
// first built.
const std::vector<Row>& LevelSeven() {
  static const std::vector<Row> rows{
      Only(0, {1}),   Only(60, {2}),   Only(120, {3}),  Only(180, {11}), Only(240, {27}), Only(300, {29}),
      Only(360, {30}), Only(420, {12}), Only(480, {9}),  Only(540, {25}), Only(600, {5}),  Only(660, {14}),
      Only(720, {1, 2, 3, 11, 27, 29, 30, 12, 9, 25, 5, 14}),
      Only(1080, {1, 2, 3}),
      Only(1200, {9, 25, 5, 14}),
      {1500, MixM()},
  };
  return rows;
}

int DrawOne(const std::vector<int>& kinds) {
  if (kinds.empty()) return 0;
  if (kinds.size() == 1) return kinds.front();
  // The size itself is passed as the upper bound, so this relies on the integer Range leaving that
  // bound out; otherwise the index could run past the end.
  return kinds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())))];
}

// Makes one roll and lets the outcomes test it in order, the first match winning. In LevelOne's
// row from 720, a roll of 0.65 fails 0.3 and 0.6, passes 0.8 and gives kind 43.
int Resolve(const std::vector<Outcome>& outcomes) {
  if (outcomes.size() == 1) return DrawOne(outcomes.front().kinds);
  const float r = engine::Random::Range(0.0f, 0.999f);
  for (const Outcome& o : outcomes) {
    if (o.limit >= kElse || (o.inclusive ? r <= o.limit : r < o.limit)) return DrawOne(o.kinds);
  }
  // Reached only by a row that has no Else and whose limits all lie below the roll, or by a row
  // with no outcomes.
  return 0;
}

// Keeps overwriting the match, so the latest row that has begun wins: at t = 130 in LevelOne the
// rows from 0, 60 and 120 all qualify and the one from 120 is used. A time before the first row
// gives 0.
int FromTable(const std::vector<Row>& rows, double t) {
  const Row* row = nullptr;
  for (const Row& r : rows) {
    if (t >= r.from) row = &r;
  }
  return row != nullptr ? Resolve(row->outcomes) : 0;
}

// Kinds that no longer fit are dropped silently, so count never passes the array's size and stays
// usable as a loop bound.
int Append(int& count, std::array<int, ArenaEnemySpawner::kGroupArraySize>& into, std::initializer_list<int> kinds) {
  for (int k : kinds) {
    if (count < ArenaEnemySpawner::kGroupArraySize) into[static_cast<std::size_t>(count++)] = k;
  }
  return count;
}

// Without an enemy manager the run counts as unlooped, which makes GroupSize use its per-step
// sizes.
int LoopCount() {
  const EnemyManager* em = GameState::enemy_manager.get();
  return em != nullptr ? em->loop_count : 0;
}

// Removes entry i of a list of n entries: the last one takes its place.
void RemoveSwap(std::array<int, ArenaEnemySpawner::kGroupArraySize>& list, int& n, int i) {
  // The order of the list is lost, which is fine for random draws. The list must not be empty, and
  // the old value stays in the slot past the new end, so readers have to stop at n.
  list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(n - 1)];
  --n;
}

}  // namespace

// A result of 0 stands for no spawn. It comes from a level type without a table, a time before the
// first row, or the late gate of level type 7.
int ArenaEnemySpawner::ChooseEnemyKind(double t) const {
  switch (level_type) {
    case 1: return FromTable(LevelOne(), t);
    case 2: return FromTable(LevelTwo(), t);
    case 3: return FromTable(LevelThree(), t);
    case 4:
    case 8: return FromTable(LevelFour(), t);
    case 5: return FromTable(LevelFive(), t);
    case 6: return FromTable(LevelSix(), t);
    case 7: {
      // The last minutes thin out: a first roll decides whether anything spawns at all.
      const float gate = t >= 1800 ? 0.1f : t >= 1740 ? 0.2f : t >= 1680 ? 0.3f : 0.0f;
      // At t = 1700 the gate is 0.3, so about 70 percent of calls end here. Before 1680 the gate
      // is 0 and the test short-circuits, so no roll is used up.
      if (gate > 0 && engine::Random::Range(0.0f, 0.9999f) > gate) return 0;
      return FromTable(LevelSeven(), t);
    }
    default: return 0;
  }
}

// Entry i is the time of the group step i + 1, in ascending order. A type without a case, 7 among
// them, gets six zeros rather than an empty result.
std::array<double, 6> ArenaEnemySpawner::GroupTimes(int type) {
  switch (type) {
    case 1: return {330, 570, 750, 1020, 1320, 1620};
    case 2: return {240, 480, 780, 1080, 1380, 1740};
    case 3:
    case 4: return {270, 450, 660, 960, 1260, 1560};
    case 5:
    case 8: return {240, 480, 720, 1020, 1320, 1620};
    case 6: return {240, 480, 780, 1080, 1380, 1710};
    default: return {};
  }
}

// Loop count outranks the step tables. The swarm is settled first, then level type 7 with its own
// rules, and only then the other types.
int ArenaEnemySpawner::GroupSize(int type, int step, int loops, int finale_kind_count) {
  // The swarm has this one size wherever its boss fights: the other level types' rules would make it
  // a single enemy in a wave arena, and 5 x loops + 500 in a looped run.
  if (step == kSwarmStep) return 2 * finale_kind_count - 4;
  if (type == 7) {
    // Fourteen finale kinds and three loops give 14 + 6 - 2 = 18 members.
    if (step == 100) return finale_kind_count + 2 * loops - 2;
    if (loops <= 1) return 1;
    if (loops <= 4) return 2;
    if (loops <= 7) return 3;
    // Carries on from the fixed sizes without a jump: seven loops give 3, eight give 4, nine give
    // 5.
    return loops - 4;
  }
  int n = 1;
  switch (type) {
    case 1:
    case 2: n = step == 2 ? 2 : (step == 3 || step == 4) ? 3 : (step == 5 || step == 6) ? 4 : 1; break;
    case 3:
    case 6: n = step == 2 ? 2 : (step == 3 || step == 4) ? 3 : step == 5 ? 4 : step == 6 ? 5 : 1; break;
    case 4:
    case 5: n = (step >= 3 && step <= 6) ? step : step == 2 ? 2 : 1; break;
    case 8: n = (step == 3 || step == 4) ? 2 : (step == 5 || step == 6) ? 3 : 1; break;
    default: n = 1; break;
  }
  if (loops >= 1) {
    // Replaces the size from the switch instead of adding to it. Both divisions drop the
    // remainder: two loops at step 5 give 10 + 2 = 12, or 6 for level type 8.
    n = 5 * loops + step / 2;
    if (type == 8) n /= 2;
  }
  return n;
}

// Returns -1 where the table has no entry: steps outside 1 to 6, the swarm step included, and
// types without a row such as 7, whose health SpawnGroup works out itself.
float ArenaEnemySpawner::GroupHealth(int type, int step) {
  if (step < 1 || step > 6) return -1;
  static constexpr float kHealth[][6] = {
      {10000, 15000, 17500, 22500, 30000, 60000},   // 1
      {8000, 15000, 17500, 25000, 30000, 75000},    // 2
      {8000, 13500, 17500, 25000, 35000, 60000},    // 3 and 4
      {10000, 15000, 20000, 27500, 37500, 65000},   // 5
      {15000, 20000, 25000, 35000, 50000, 80000},   // 6
      {25000, 40000, 45000, 70000, 75000, 130000},  // 8
  };
  int row = -1;
  switch (type) {
    case 1: row = 0; break;
    case 2: row = 1; break;
    case 3:
    case 4: row = 2; break;
    case 5: row = 3; break;
    case 6: row = 4; break;
    case 8: row = 5; break;
    default: return -1;
  }
  // Steps count from 1 and columns from 0. The row numbers above must follow the order of the
  // table's lines, since types 3 and 4 share one and type 8 sits directly after 6.
  return kHealth[row][step - 1];
}

// A kind without a case here can't be excluded, so a new exclusion flag has no effect on groups
// until it is added to this switch.
bool ArenaEnemySpawner::IsExcluded(int kind) const {
  switch (kind) {
    case kEnemyNest: return exclude_kind_34;
    case kEnemyOrbitBeam: return exclude_kind_51;
    case kEnemyTeleportSummoner: return exclude_kind_54;
    case kEnemyHazardEmitter: return exclude_kind_98;
    case kEnemyVolleyTurret: return exclude_kind_70;
    case kEnemyGuardianPoint: return exclude_kind_56;
    case kEnemyGate: return exclude_kind_53;
    default: return false;
  }
}

// Rewrites group_candidates from its start and returns how many entries are valid; what lies
// beyond is left from earlier use. Level type 7 must not depend on this, as it keeps its bag in
// the same array between groups.
int ArenaEnemySpawner::BuildCandidates(int step) {
  int n = 0;
  auto& c = group_candidates;
  auto add_unless_excluded = [&](int kind) {
    if (!IsExcluded(kind)) Append(n, c, {kind});
  };
  switch (level_type) {
    case 1:
      Append(n, c, {31, 32, 33});
      for (int k : {34, 52, 53, 54, 55, 56, 69, 89, 91}) add_unless_excluded(k);
      break;
    case 2: {
      const Player* player = GameState::player.get();
      // Kind 51 comes only to a player who holds one of the weapons that can reach it.
      const bool reach = player != nullptr && player->HasAnyWeaponOf();
      for (int k : {31, 32, 33, 51, 52, 53, 54, 55, 56, 69, 89, 91}) {
        if (k == 51 && !reach) continue;
        // Applies to the sixth group of level type 2 only; the other level types offer both kinds
        // at that step.
        if ((k == 52 || k == 56) && step == 6) continue;
        add_unless_excluded(k);
      }
      break;
    }
    case 3:
      for (int k : {31, 32, 33, 52, 53, 54, 55, 56, 89, 91, 69, 70}) add_unless_excluded(k);
      break;
    case 4:
      for (int k : {31, 32, 52, 53, 54, 55, 56, 69, 89, 91, 98}) add_unless_excluded(k);
      break;
    case 5:
      for (int k : {31, 32, 33, 52, 53, 54, 55, 56, 69, 89, 91, 130}) add_unless_excluded(k);
      break;
    case 6:
      for (int k : {31, 32, 33, 52, 53, 54, 55, 56, 69, 89, 91, 127, 130}) add_unless_excluded(k);
      break;
    case 8:
      for (int k : {31, 32, 33, 52, 53, 54, 55, 56, 69, 89, 91, 127, 130, 98}) add_unless_excluded(k);
      break;
    default: break;
  }
  return n;
}

// Level type 7 and the others use the same two members differently. For the others, group_history
// holds the previous group's kinds and group_history_count their number. For type 7,
// group_candidates is a bag that lasts across groups and group_history_count says how many kinds
// are left in it.
void ArenaEnemySpawner::SpawnGroup(int step) {
  const int loops = LoopCount();
  const auto& finale = GameState::finale_kinds;
  const int finale_count = static_cast<int>(finale.size());
  const int n = GroupSize(level_type, step, loops, finale_count);
  const bool special = Player::special_mode != 0;
  int candidates = 0;
  if (level_type != 7) {
    candidates = BuildCandidates(step);
    // No kind of the previous group comes back while enough others remain.
    while (candidates >= n && group_history_count > 0) {
      // Takes the history from its end. A kind that is not on the current list, for example
      // because this step leaves it out, simply removes nothing.
      const int last = group_history[static_cast<std::size_t>(--group_history_count)];
      for (int i = 0; i < candidates; ++i) {
        if (group_candidates[static_cast<std::size_t>(i)] == last) {
          RemoveSwap(group_candidates, candidates, i);
          break;
        }
      }
    }
    // Cleared even when the loop stopped early, so that the draws below record this group from the
    // first slot and older kinds are forgotten.
    group_history_count = 0;
  } else if (group_history_count == 0) {
    // The finale bag: refilled only once it is empty.
    group_history_count = std::min(finale_count - 2, kGroupArraySize);
    for (int i = 0; i < group_history_count; ++i) group_candidates[static_cast<std::size_t>(i)] = finale[static_cast<std::size_t>(i)];
  }
  for (int k = 0; k < n; ++k) {
    int kind = 0;
    float health = -1;
    if (level_type != 7) {
      if (candidates > 0) {
        const int i = engine::Random::Range(0, candidates);
        kind = group_candidates[static_cast<std::size_t>(i)];
        // Taking the drawn kind off the list is what keeps a group free of repeats for as long as
        // the list lasts.
        RemoveSwap(group_candidates, candidates, i);
        // Only kinds drawn from the list are remembered; fallback kinds are not, so they can
        // return in the next group.
        if (group_history_count < kGroupArraySize) group_history[static_cast<std::size_t>(group_history_count++)] = kind;
      } else {
        static constexpr int kFallback[] = {33, 31, 32};
        static constexpr int kFallbackOne[] = {33, 31, 69, 32};
        // Used once the list runs dry, and repeats are allowed here. Three loops at step 6 of
        // level type 1 ask for 15 + 3 = 18 members from at most twelve candidates, so six or more
        // come from this short list.
        kind = level_type == 1 ? kFallbackOne[engine::Random::Range(0, 4)] : kFallback[engine::Random::Range(0, 3)];
      }
      health = GroupHealth(level_type, step);
    } else if (loop_time <= 1440) {
      // Grows by 10000 a step: step 3 gives 40000.
      health = static_cast<float>(step + 1) * 10000.0f;
      if (group_history_count <= 0) {
        // The bag is refilled only at the start of a group, so a group that empties it midway
        // draws its remaining members from the same finale kinds directly, where repeats can
        // occur.
        kind = finale[static_cast<std::size_t>(engine::Random::Range(0, finale_count - 2))];
      } else {
        const int i = engine::Random::Range(0, group_history_count);
        kind = group_candidates[static_cast<std::size_t>(i)];
        RemoveSwap(group_candidates, group_history_count, i);
      }
      if (IsExcluded(kind)) {
        static constexpr int kFallback[] = {33, 31, 32};
        // The excluded kind has already left the bag, but its place in the group is filled, so the
        // group keeps its size.
        kind = kFallback[engine::Random::Range(0, 3)];
      }
    } else {
      health = 55000;
      // Walks the finale in order instead of drawing. With fourteen kinds the divisor is 12, so a
      // group of 18 brings the first six kinds twice and the other six once. The list needs more
      // than two kinds, or the divisor is not positive.
      kind = finale[static_cast<std::size_t>(k % (finale_count - 2))];
      // Unlike the earlier groups, an excluded kind gets no substitute here, so fewer than n
      // members may spawn.
      if (IsExcluded(kind)) continue;
    }
    // Comes after the draw, so the history and the bag still record the kind that was drawn, not
    // 32. The health chosen above is kept as well.
    if (special) kind = 32;
    // Finale groups between 1440 and 1800 already walk the list, but their members are left out of
    // the count.
    const bool counted = level_type == 7 && loop_time > 1800;
    Spawned spawned;
    // Each member gets its own random point. One call may bring in several enemies, so the loop
    // below counts what was really spawned instead of adding one per member.
    const int n_spawned = SpawnEnemiesAt(kind, GetRandomPoint(), health, &spawned);
    for (int s = 0; s < n_spawned && counted; ++s) {
      const Ref<Enemy>& enemy = spawned[static_cast<std::size_t>(s)];
      // Only the finale's own members are counted: an enemy that a minion spawner or the timed
      // spawns bring in meanwhile is no member, whatever its behaviour.
      ++group_alive;
      // The id is stored as it is at spawn time, beside the enemy. One record is added for each
      // increase of group_alive, so the two must be kept in step.
      counted_members.push_back({enemy, enemy->spawn_id});
    }
  }
  // The wording follows the planned size n, not the number that really spawned, and the notice
  // goes out once per group.
  HudNotices::announcement.Invoke(n == 1 ? kGroupOneText : kGroupManyText, 5.0f);
}

}  // namespace game
