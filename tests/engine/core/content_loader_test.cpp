/*
 * Runs the content loader on whole scenes, single assets and inline JSON, then checks the outcome
 * through the fields of the built objects, the g_log entries written by Probe, and the error
 * texts. Scenes go through Boot, or through LoadScene followed by Step; assets go through
 * Resources::Load; faulty JSON goes through ContentErrors, which hands the messages back as a
 * list. Many expected values come from files in the test content folder, so a change there has to
 * be matched here.
 */
#include <new>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/json_fixture.h"
#include "engine/testing/runtime_test.h"
#include "tests/engine/core/content_types.h"

namespace content_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SceneLoadTest : public ContentTest {};

// Gunner writes nothing to g_log, so the Gun entries come from a Probe on the same object. Each
// phase finishes for the whole scene before the next begins, and the object order is the same in
// all three.
TEST_F(SceneLoadTest, BootLoadsEveryFieldKindAndWakesInFileOrderBeforeAnyStart) {
  runtime().Boot("one");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "one");
  EXPECT_TRUE(SceneManager::GetActiveScene().is_loaded());
  // Boot ends with the start pass; the inactive Muzzle never wakes.
  EXPECT_THAT(g_log, ElementsAre("Awake:Keeper", "Awake:Arena", "Awake:Gun", "OnEnable:Keeper", "OnEnable:Arena",
                                 "OnEnable:Gun", "Start:Keeper", "Start:Arena", "Start:Gun"));

  auto guns = Object::FindObjectsOfType<Gunner>();
  ASSERT_EQ(guns.size(), 1u);
  Gunner& g = *guns[0];
  // Gunner starts with damage 1 and awake_damage -1, so 7 shows both that the file's value was
  // used and that Awake ran after it was stored.
  EXPECT_EQ(g.awake_damage, 7);  // fields are set before Awake
  EXPECT_EQ(g.rate, 0.5f);
  EXPECT_TRUE(g.armed);
  EXPECT_EQ(g.label, "main");
  // Jump has the value 5 but sits at position 2 in the enum, so a loader that stored the position
  // would fail here.
  EXPECT_EQ(g.mode, Mode::Jump);
  EXPECT_EQ(g.offset, Vector3(1, 0, -1));
  EXPECT_EQ(g.tint, Color(1, 0, 0, 1));
  // Bits 4 and 5 give 16 + 32 = 48: the mask holds one bit per layer, not a layer number.
  EXPECT_EQ(g.mask.value, (1 << 4) | (1 << 5));
  EXPECT_EQ(g.slots, (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(g.stats.hp, 30);
  EXPECT_EQ(g.stats.labels, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(g.stats.extra, (std::vector<int>{1, 2}));
  EXPECT_EQ(g.target->name(), "Keeper");
  EXPECT_EQ(g.muzzle->game_object()->name(), "Muzzle");
  // The reference points back at its own component, so it has to resolve even though its target is
  // the object being filled in.
  EXPECT_EQ(g.buddy.get(), &g);
  ASSERT_TRUE(g.prefab);
  EXPECT_EQ(g.prefab->name(), "Turret");
  EXPECT_FALSE(g.prefab->active_in_hierarchy());  // a prefab never wakes
  // A null entry keeps its slot: the list has two elements, and the second is an empty reference.
  // The same holds for effects below.
  ASSERT_EQ(g.points.size(), 2u);
  EXPECT_EQ(g.points[0]->game_object()->name(), "Arena");
  EXPECT_FALSE(g.points[1]);
  ASSERT_EQ(g.effects.size(), 2u);
  // The cast works because Effect has a virtual destructor. Finding a Heal shows that the element
  // was built as the named subclass, and power 3 shows that the inherited field was filled too.
  auto* heal = dynamic_cast<Heal*>(g.effects[0].get());
  ASSERT_NE(heal, nullptr);
  EXPECT_EQ(heal->power, 3);
  EXPECT_EQ(heal->amount, 1.5f);
  EXPECT_FALSE(g.effects[1]);
  EXPECT_EQ(g.table.live, (std::map<int, std::string>{{2, "two"}, {4, "four"}}));  // OnAfterDeserialize ran
  // OnAfterDeserialize empties both lists once the map is built, so leftover keys would mean that
  // the callback did not run to its end.
  EXPECT_TRUE(g.table.keys.empty());
  EXPECT_EQ(g.curve.Evaluate(1), 10);

  Ref<GameObject> arena = g.transform()->parent()->game_object();
  EXPECT_EQ(arena->tag(), "Finish");
  EXPECT_EQ(arena->layer(), 4);
  EXPECT_EQ(arena->transform()->local_scale(), Vector3(2, 2, 2));
  EXPECT_EQ(arena->transform()->local_position(), Vector3(1, 2, 3));

  // The content-wired call runs through the message table, before runtime listeners.
  std::vector<int> seen;
  // Damage was 7 after loading, so reading 17 inside this listener means the content-wired call
  // had already added 10.
  g.on_fire.AddListener([&] { seen.push_back(g.damage); });
  g.on_fire.Invoke();
  EXPECT_THAT(seen, ElementsAre(17));
  EXPECT_TRUE(Errors().empty());
}

// Follows one override from the scene file to the instance: the prefab has damage 4, the instance
// sets 40, and Awake already sees 40. The lookups by index rely on the order in which
// FindObjectsOfType returns the Gunners.
TEST_F(SceneLoadTest, PrefabInstancesTakeOverridesAndCanBeReferredTo) {
  runtime().Boot("three");
  Ref<Gunner> spot = Object::FindObjectsOfType<Gunner>()[0];
  EXPECT_EQ(spot->game_object()->name(), "Spot");
  EXPECT_EQ(spot->damage, 40);
  EXPECT_EQ(spot->awake_damage, 40);
  EXPECT_EQ(spot->transform()->position(), Vector3(5, 0, 0));
  Ref<Transform> tip = spot->transform()->GetChild(0)->GetChild(0);
  EXPECT_EQ(spot->muzzle, tip);  // the prefab's own references follow the instance
  EXPECT_EQ(spot->transform()->child_count(), 2);
  Ref<GameObject> watcher = Object::FindObjectsOfType<Gunner>()[2]->game_object();
  EXPECT_EQ(watcher->name(), "Watcher");
  // An object outside the instance can refer to a child inside it and gets the same Transform that
  // the instance's own muzzle field holds.
  EXPECT_EQ(watcher->GetComponent<Gunner>()->muzzle, tip);
  // Loaded after the instance was changed: damage is still 4, so overrides are written to the copy
  // and do not leak into the shared prefab.
  Ref<GameObject> prefab = Resources::Load<GameObject>("prefabs/turret");
  EXPECT_EQ(prefab->GetComponent<Gunner>()->damage, 4);
  // ElementsAre with one matcher demands exactly one error, so the Probe entry passes and the
  // ScriptableObject alone is refused.
  EXPECT_THAT(engine::testing::ContentErrors(R"({"objects": [{"prefab": "prefabs/turret", "components": [{"type": "Probe"}, {"type": "WeaponTable"}]}]})"),
              ElementsAre(HasSubstr("'WeaponTable' is not a component")));
  // Marker is a registered component, so its type name is known. The entry fails because
  // components listed on an instance set what the prefab already has and do not add new ones.
  EXPECT_THAT(engine::testing::ContentErrors(R"({"objects": [{"name": "X", "prefab": "prefabs/turret", "components": [{"type": "Marker"}]}]})"),
              ElementsAre(HasSubstr("object 'X': field 'components[0]': the prefab instance has no 'Marker' to set")));
  EXPECT_THAT(engine::testing::ContentErrors(R"({"objects": [{"name": "Y", "prefab": "prefabs/nothing"}]})"),
              ElementsAre(HasSubstr("object 'Y': field 'prefab': the prefab 'prefabs/nothing' could not be loaded")));
  // The three failures above came back through ContentErrors and left the runtime's own log empty.
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SceneLoadTest, AssetsAndTextLoadOnceThroughResources) {
  Ref<WeaponTable> table = Resources::Load<WeaponTable>("tables/weapons");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->name(), "weapons");
  EXPECT_EQ(table->count, 2);
  ASSERT_EQ(table->rows.size(), 2u);
  // Stats starts with speed 0, so 1.0 has to come from the file. The unset extra on the next line
  // is distinct from an empty list.
  EXPECT_EQ(table->rows[1].speed, 1.0f);
  EXPECT_FALSE(table->rows[1].extra.has_value());
  EXPECT_TRUE(table->rebuilt);
  EXPECT_EQ(table->prefab, Resources::Load<GameObject>("prefabs/turret"));
  EXPECT_EQ(Resources::Load<WeaponTable>("tables/weapons"), table);
  // Asking for a component type on a prefab path yields the component on the prefab's root object.
  EXPECT_EQ(Resources::Load<Gunner>("prefabs/turret"), table->prefab->GetComponent<Gunner>());
  EXPECT_FALSE(Resources::Load<Gunner>("tables/weapons"));  // another type: null

  Ref<TextAsset> text = Resources::Load<TextAsset>("text/strings");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "key\ttext\nhello\tHello\n");

  // The single error expected below belongs to the path with "..": an absent file and a request
  // for the wrong type both give null without logging an error.
  EXPECT_FALSE(Resources::Load<TextAsset>("missing"));
  EXPECT_FALSE(Resources::Load<GameObject>("../content/prefabs/turret"));
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("refused the path")));
  EXPECT_TRUE(g_log.empty());  // nothing woke
}

// Printed enums appear by name, a component reference as "object:type", and an object reference as
// the bare name. The last check matches a whole nested object, so it also fixes the key order:
// amount, power, source is alphabetical, whereas Heal's table lists power first.
TEST_F(SceneLoadTest, PrintShowsTheFieldTable) {
  Ref<Gunner> g = Resources::Load<Gunner>("prefabs/turret");
  ASSERT_TRUE(g);
  std::string text = PrintFields(*g);
  EXPECT_THAT(text, HasSubstr("\"type\":\"Gunner\""));
  EXPECT_THAT(text, HasSubstr("\"damage\":4"));
  EXPECT_THAT(text, HasSubstr("\"mode\":\"Idle\""));
  EXPECT_THAT(text, HasSubstr("\"muzzle\":\"Tip:Transform\""));
  EXPECT_THAT(text, HasSubstr("{\"fields\":{\"amount\":0.0,\"power\":2,\"source\":\"Barrel\"},\"type\":\"Heal\"}"));
}

// Tables live in different files, whose static objects start in no fixed order: a subclass
// table made while its base table is not constructed yet still lists the base's fields.
TEST(FieldTableTest, SubclassTableMadeBeforeItsBaseListsTheBaseFieldsFirst) {
  // A union does not construct its members, which gives properly sized and aligned storage for a
  // table whose constructor has not run yet.
  union Slot {
    Slot() {}
    ~Slot() {}
    FieldTable<Effect> table;
  } base;
  // At this point base.table is only an address. The constructor may keep the reference but must
  // not read through it; the base's fields have to be looked up later, when FieldNames is called.
  FieldTable<Heal> derived{base.table, {{"amount", &Heal::amount}}};
  // Builds the base table in the same storage, so the reference held by derived now leads to a
  // live object.
  new (&base.table) FieldTable<Effect>{{"power", &Effect::power}, {"source", &Effect::source}};
  std::vector<std::string> names;
  for (std::string_view name : derived.FieldNames()) names.emplace_back(name);
  EXPECT_THAT(names, ElementsAre("power", "source", "amount"));
  // The union's empty destructor does not destroy the member, so the table built by placement new
  // has to be ended by hand.
  base.table.~FieldTable();
}

TEST_F(SceneLoadTest, ABehaviourLeftSwitchedOffWakesButRunsOnlyOnceCodeEnablesIt) {
  const auto objects = engine::testing::LoadObjects(
      R"({"objects": [{"name": "On", "components": [{"type": "Probe"}]},
                      {"name": "Off", "components": [{"type": "Probe", "enabled": false}]}]})");
  ASSERT_EQ(objects.size(), 2u);
  Step();
  EXPECT_THAT(g_log, ElementsAre("Awake:On", "Awake:Off", "OnEnable:On", "Start:On"));
  g_log.clear();
  // The log was cleared after the first step, so the two entries expected below are new calls, and
  // the missing Awake shows that enabling does not wake the object again.
  objects[1]->GetComponent<Probe>()->set_enabled(true);
  Step();
  EXPECT_THAT(g_log, ElementsAre("OnEnable:Off", "Start:Off"));
}

// One bad fixture and the pieces its error must name.
struct BadContent {
  // Becomes the suffix of the generated test name, so it must be unique in the list and use only
  // letters, digits and underscores.
  const char* name;
  const char* json;
  // Each piece must occur somewhere in the first error; their order is not checked.
  std::vector<const char*> expected;
};

// ContentTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in a second copy of that base.
class ContentErrorTest : public ContentTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(ContentErrorTest, NamesFileObjectAndField) {
  std::vector<std::string> errors = engine::testing::ContentErrors(GetParam().json, "content/scenes/bad.json");
  // Has to be an ASSERT, because front() on an empty vector is undefined.
  ASSERT_FALSE(errors.empty());
  for (const char* piece : GetParam().expected) EXPECT_THAT(errors.front(), HasSubstr(piece));
  EXPECT_THAT(errors.front(), HasSubstr("content/scenes/bad.json: "));
  Step();
  EXPECT_TRUE(Object::FindObjectsOfType<GameObject>(true).empty() ||
              Object::FindObjectsOfType<Gunner>(true).empty());  // a failed file leaves nothing behind
  EXPECT_TRUE(g_log.empty());
}

// Objects are named by their path from the root, as in 'A/B', and fields by type, member and
// index: in "labels": ["a", 2] the number sits at index 1, hence 'Gunner.stats.labels[1]'. Effect
// counts as an unknown type because its ENGINE_POLYMORPHIC line lists Heal alone. WeaponTable is
// registered but is not a component. The text "{" fails before there is an object or field to
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrorTest,
    ::testing::Values(
        BadContent{"unknown_component", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
                   {"object 'A/B'", "field 'components[0]'", "unknown component type 'Nope'"}},
        BadContent{"unknown_field", R"({"objects": [{"name": "A", "components": [{"type": "Gunner", "fields": {"dmg": 1}}]}]})",
                   {"object 'A'", "field 'Gunner.dmg'", "unknown field"}},
        BadContent{"wrong_type", R"({"objects": [{"name": "A", "components": [{"type": "Gunner", "fields": {"damage": "x"}}]}]})",
                   {"object 'A'", "field 'Gunner.damage'", "expected an integer, got a string"}},
        BadContent{"nested_wrong_type", R"({"objects": [{"name": "A", "components": [{"type": "Gunner", "fields": {"stats": {"labels": ["a", 2]}}}]}]})",
                   {"field 'Gunner.stats.labels[1]'", "expected a string"}},
        BadContent{"dangling_reference", R"({"objects": [{"name": "A", "components": [{"type": "Gunner", "fields": {"target": {"object": "A/Gone"}}}]}]})",
                   {"object 'A'", "field 'Gunner.target'", "dangling reference", "'A/Gone'"}},
        BadContent{"missing_asset", R"({"objects": [{"name": "A", "components": [{"type": "Gunner", "fields": {"prefab": {"asset": "prefabs/none"}}}]}]})",
                   {"field 'Gunner.prefab'", "dangling reference", "prefabs/none"}},
        BadContent{"reference_of_wrong_type", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Gunner", "fields": {"buddy": {"object": "A"}}}]}]})",
                   {"object 'B'", "field 'Gunner.buddy'", "is not a Gunner"}},
        BadContent{"unregistered_subclass", R"({"objects": [{"name": "A", "components": [{"type": "Gunner", "fields": {"effects": [{"type": "Effect"}]}}]}]})",
                   {"object 'A'", "field 'Gunner.effects[0]'", "unknown type 'Effect'"}},
        BadContent{"enum_name", R"({"objects": [{"name": "A", "components": [{"type": "Gunner", "fields": {"mode": "Fly"}}]}]})",
                   {"field 'Gunner.mode'", "'Fly' is not a member"}},
        BadContent{"array_length", R"({"objects": [{"name": "A", "components": [{"type": "Gunner", "fields": {"slots": [1, 2]}}]}]})",
                   {"field 'Gunner.slots'", "expected a list of 3"}},
        BadContent{"undefined_tag", R"({"objects": [{"name": "A", "tag": "Nope"}]})", {"object 'A'", "field 'tag'"}},
        BadContent{"enabled_not_a_flag", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "enabled": 0}]}]})",
                   {"object 'A'", "field 'components[0].enabled'", "expected true or false"}},
        BadContent{"unknown_object_key", R"({"prefab": {"name": "P", "colour": 1}})", {"object 'P'", "field 'colour'", "unknown key"}},
        BadContent{"asset_not_component", R"({"objects": [{"name": "A", "components": [{"type": "WeaponTable"}]}]})",
                   {"'WeaponTable' is not a component"}},
        BadContent{"not_json", "{", {"not valid JSON"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Scene "one" has to be loaded first: the test shows that a failed load leaves the running scene
// active, with its single Gunner still present.
TEST_F(SceneLoadTest, BrokenSceneIsNotLoadedAndSaysWhy) {
  runtime().Boot("one");
  SceneManager::LoadScene("broken");
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "one");
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("content/scenes/broken.json: object 'Bad': field 'Gunner.damage'")));
  EXPECT_EQ(Object::FindObjectsOfType<Gunner>().size(), 1u);
}

}  // namespace
}  // namespace content_test
