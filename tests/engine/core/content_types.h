/*
 * Gives the content tests a set of registered types that cover the field kinds the loader has to
 * fill, and a fixture that points the runtime at the tests' own content folder. Each FieldTable
 * maps the names used in JSON to members, and the ENGINE_ macros register enums, subclasses and
 * components by name. Probe writes its lifecycle calls to g_log, which is inline so that all
 * source files including this header share one log.
 */
#pragma once
// Registered test classes for the content tests, and a shared lifecycle log.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"

namespace content_test {

using namespace engine;

// Lifecycle calls, "Awake:name" etc.; cleared by each test.
inline std::vector<std::string> g_log;

// The gap before Jump makes value and position differ (5 against 2), so that mixing them up shows
// in a test.
enum class Mode { Idle, Run, Jump = 5 };
ENGINE_ENUM(Mode, Idle, Run, Jump);

struct Stats {
  int hp = 0;
  float speed = 0;
  std::vector<std::string> labels;
  // Optional, so that "not given" can be told apart from an empty list.
  std::optional<std::vector<int>> extra;
  static inline const FieldTable<Stats> fields{
      {"hp", &Stats::hp}, {"speed", &Stats::speed}, {"labels", &Stats::labels}, {"extra", &Stats::extra}};
};

struct Effect {
  // Needed both to delete a Heal through an Effect pointer and to let tests use dynamic_cast.
  virtual ~Effect() = default;
  int power = 0;
  Ref<GameObject> source;
  static inline const FieldTable<Effect> fields{{"power", &Effect::power}, {"source", &Effect::source}};
};
struct Heal : Effect {
  float amount = 0;
  // Passing the base's table puts the inherited fields first: power, source, amount.
  static inline const FieldTable<Heal> fields{Effect::fields, {{"amount", &Heal::amount}}};
};
// Lists the subclasses that content may name. Effect itself is not among them, so "type": "Effect"
// is refused.
ENGINE_POLYMORPHIC(Effect, Heal);

// Stored as two lists, used as a map (the SerializableMap pattern).
struct IntMap : ISerializationCallbackReceiver {
  std::vector<int> keys;
  std::vector<std::string> values;
  std::map<int, std::string> live;
  // Both lists are cleared first and filled in step, so keys[i] belongs to values[i]; the map
  // yields the keys in ascending order.
  void OnBeforeSerialize() override {
    keys.clear();
    values.clear();
    for (const auto& [k, v] : live) {
      keys.push_back(k);
      values.push_back(v);
    }
  }
  // Keys {2, 4} with values {"two", "four"} become live {2: "two", 4: "four"}. Surplus entries in
  // the longer list are ignored, and for a repeated key the last value wins.
  void OnAfterDeserialize() override {
    live.clear();
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) live[keys[i]] = values[i];
    keys.clear();
    values.clear();
  }
  // The live map is left out, because content reaches it only through the two lists.
  static inline const FieldTable<IntMap> fields{{"keys", &IntMap::keys}, {"values", &IntMap::values}};
};

class Probe : public Behaviour {
 public:
  void Awake() override { g_log.push_back("Awake:" + game_object()->name()); }
  void OnEnable() override { g_log.push_back("OnEnable:" + game_object()->name()); }
  void Start() override { g_log.push_back("Start:" + game_object()->name()); }
  void OnDestroy() override { g_log.push_back("OnDestroy:" + game_object()->name()); }
};
ENGINE_COMPONENT(Probe);

// Registered but without fields; the prefab tests use it as a known component that the prefab
// lacks.
class Marker : public Behaviour {};
ENGINE_COMPONENT(Marker);

class Gunner : public Behaviour {
 public:
  int damage = 1;
  float rate = 0;
  bool armed = false;
  std::string label;
  Mode mode = Mode::Idle;
  Vector3 offset{};
  Quaternion aim = Quaternion::identity();
  Color tint = Color::white();
  LayerMask mask;
  std::array<int, 3> slots{};
  Stats stats;
  Ref<GameObject> target;
  Ref<Transform> muzzle;
  Ref<Gunner> buddy;
  Ref<GameObject> prefab;
  std::vector<Ref<Transform>> points;
  std::vector<Polymorphic<Effect>> effects;
  Event<> on_fire;
  IntMap table;
  AnimationCurve curve;

  // Neither fired nor awake_damage is in the field table, so content cannot set them and they show
  // only what code did.
  int fired = 0;
  int awake_damage = -1;  // what Awake saw
  void Fire() { ++fired; }
  void AddDamage(int d) { damage += d; }
  void Awake() override { awake_damage = damage; }

  static inline const FieldTable<Gunner> fields{
      {"damage", &Gunner::damage}, {"rate", &Gunner::rate},     {"armed", &Gunner::armed},
      {"label", &Gunner::label},   {"mode", &Gunner::mode},     {"offset", &Gunner::offset},
      {"aim", &Gunner::aim},       {"tint", &Gunner::tint},     {"mask", &Gunner::mask},
      {"slots", &Gunner::slots},   {"stats", &Gunner::stats},   {"target", &Gunner::target},
      {"muzzle", &Gunner::muzzle}, {"buddy", &Gunner::buddy},   {"prefab", &Gunner::prefab},
      {"points", &Gunner::points}, {"effects", &Gunner::effects}, {"on_fire", &Gunner::on_fire},
      {"table", &Gunner::table},   {"curve", &Gunner::curve}};
  // Methods that content can wire to an event by name, one without an argument and one taking an
  // int.
  static inline const MessageTable<Gunner> messages{{"Fire", &Gunner::Fire}, {"AddDamage", &Gunner::AddDamage}};
};
ENGINE_COMPONENT(Gunner);

// Registered like a component but derived from ScriptableObject, which makes it the test case for
// an asset named where a component is expected.
class WeaponTable : public ScriptableObject, public ISerializationCallbackReceiver {
 public:
  int count = 0;
  Ref<GameObject> prefab;
  std::vector<Stats> rows;
  // Not in the field table, so a true value can only come from OnAfterDeserialize.
  bool rebuilt = false;
  void OnBeforeSerialize() override {}
  void OnAfterDeserialize() override { rebuilt = true; }
  static inline const FieldTable<WeaponTable> fields{
      {"count", &WeaponTable::count}, {"prefab", &WeaponTable::prefab}, {"rows", &WeaponTable::rows}};
};
ENGINE_COMPONENT(WeaponTable);

// A fixture whose content folder is the tests' own.
class ContentTest : public engine::testing::RuntimeTest {
 protected:
  void SetUp() override {
    // The log outlives each test, so old entries go before the base class sets anything up.
    g_log.clear();
    RuntimeTest::SetUp();
  }
  RuntimeOptions MakeOptions() override {
    RuntimeOptions o = RuntimeTest::MakeOptions();
    o.content_dir = std::string(PROJECT_TEST_DATA_DIR) + "/content";
    o.echo_log = false;
    return o;
  }
  // Returns the message texts in logged order and leaves out LogType::Exception entries, so an
  // empty result does not rule out a logged exception.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& m : LoggedOfType(LogType::Error)) out.push_back(m.condition);
    return out;
  }
};

}  // namespace content_test
