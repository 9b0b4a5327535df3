#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/message_arg.h"
#include "engine/testing/json_fixture.h"
#include "engine/testing/runtime_test.h"
#include "tests/engine/core/content_types.h"

namespace content_test {

// Instantiates its seed from its Awake: a clone made while another one is being made.
class NestedCloner : public Behaviour {
 public:
  Ref<GameObject> seed;
  Ref<NestedCloner> self;
  Ref<GameObject> offspring;
  void Awake() override {
    if (seed) offspring = Object::Instantiate(seed);
  }
  static inline const FieldTable<NestedCloner> fields{{"seed", &NestedCloner::seed}, {"self", &NestedCloner::self}};
};
ENGINE_COMPONENT(NestedCloner);

namespace {

using ::testing::ElementsAre;

class InstantiateTest : public ContentTest {};

TEST_F(InstantiateTest, PrefabCloneRemapsInternalReferencesAndWakesBeforeReturning) {
  Ref<GameObject> prefab = Resources::Load<GameObject>("prefabs/turret");
  ASSERT_TRUE(prefab);
  Ref<GameObject> outside = MakeObject("Outside");
  prefab->GetComponent<Gunner>()->target = outside;  // an external reference stays as it is

  Ref<GameObject> clone = Object::Instantiate(prefab);
  ASSERT_TRUE(clone);
  // Every Awake, then every OnEnable, before Instantiate returns.
  EXPECT_THAT(g_log, ElementsAre("Awake:Turret(Clone)", "Awake:Barrel", "OnEnable:Turret(Clone)", "OnEnable:Barrel"));
  EXPECT_TRUE(clone->active_in_hierarchy());

  Ref<Gunner> g = clone->GetComponent<Gunner>();
  Ref<Transform> barrel = clone->transform()->GetChild(0);
  Ref<Transform> tip = barrel->GetChild(0);
  EXPECT_EQ(g->damage, 4);
  EXPECT_EQ(g->awake_damage, 4);
  EXPECT_EQ(g->muzzle, tip);
  EXPECT_EQ(g->prefab, clone);  // the prefab's reference to itself follows the clone
  EXPECT_EQ(g->buddy, barrel->GetComponent<Gunner>());
  EXPECT_EQ(g->target, outside);
  ASSERT_EQ(g->effects.size(), 1u);
  EXPECT_EQ(g->effects[0]->source, barrel->game_object());  // inside a polymorphic entry too
  EXPECT_NE(g->effects[0].get(), prefab->GetComponent<Gunner>()->effects[0].get());
  ASSERT_EQ(g->on_fire.persistent_calls.size(), 1u);
  EXPECT_EQ(g->on_fire.persistent_calls[0].target, Ref<Object>(barrel->game_object()));
  EXPECT_EQ(tip->position(), Vector3(0, 1, 2));

  // The prefab itself stays as it was.
  Ref<Gunner> pg = prefab->GetComponent<Gunner>();
  EXPECT_EQ(pg->muzzle, prefab->transform()->GetChild(0)->GetChild(0));
  EXPECT_FALSE(prefab->active_in_hierarchy());

  g->on_fire.Invoke();  // wired to the clone's barrel, through its message table
  EXPECT_EQ(barrel->GetComponent<Gunner>()->fired, 1);
  EXPECT_EQ(prefab->transform()->GetChild(0)->GetComponent<Gunner>()->fired, 0);
}

TEST_F(InstantiateTest, LiveObjectCloneCopiesFieldsAndRunsTheStorageCallbacks) {
  Ref<GameObject> original = engine::testing::LoadObject(R"({"name": "Live", "components": [
      {"type": "Gunner", "fields": {"damage": 9, "table": {"keys": [1], "values": ["one"]},
                                   "buddy": {"object": "Live"}}}]})");
  ASSERT_TRUE(original);
  Ref<Gunner> og = original->GetComponent<Gunner>();
  og->table.live[7] = "seven";  // live data only: copied through OnBeforeSerialize
  og->fired = 5;                // not in the field table: not copied
  og->set_enabled(false);

  Ref<Gunner> cg = Object::Instantiate(og);  // from a component: the clone's component
  ASSERT_TRUE(cg);
  EXPECT_NE(cg, og);
  EXPECT_EQ(cg->game_object()->name(), "Live(Clone)");
  EXPECT_EQ(cg->damage, 9);
  EXPECT_EQ(cg->fired, 0);
  EXPECT_FALSE(cg->enabled());
  EXPECT_EQ(cg->buddy, cg);
  EXPECT_EQ(cg->table.live, (std::map<int, std::string>{{1, "one"}, {7, "seven"}}));
  EXPECT_EQ(cg->awake_damage, 9);
}

struct PlacementCase {
  const char* name;
  int overload;  // 0: (pos, rot, parent)  1: (parent, false)  2: (parent, true)  3: (pos, rot)
  Vector3 world;
  Vector3 local;
};

class InstantiatePlacementTest : public ContentTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(InstantiatePlacementTest, PlacesTheCloneAndMakesItTheLastChild) {
  Ref<GameObject> parent = MakeObject("Parent");
  parent->transform()->set_position(Vector3(10, 0, 0));
  MakeObject("First", parent->transform());
  Ref<GameObject> original = MakeObject("Original");
  original->transform()->set_local_position(Vector3(1, 2, 3));

  Ref<GameObject> clone;
  const Quaternion rot = Quaternion::Euler(0, 90, 0);
  switch (GetParam().overload) {
    case 0: clone = Object::Instantiate(original, Vector3(5, 5, 5), rot, parent->transform()); break;
    case 1: clone = Object::Instantiate(original, parent->transform(), false); break;
    case 2: clone = Object::Instantiate(original, parent->transform(), true); break;
    default: clone = Object::Instantiate(original, Vector3(5, 5, 5), rot); break;
  }
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->transform()->position(), GetParam().world);
  EXPECT_EQ(clone->transform()->local_position(), GetParam().local);
  if (GetParam().overload != 3) {
    ASSERT_EQ(parent->transform()->child_count(), 2);
    EXPECT_EQ(parent->transform()->GetChild(1), clone->transform());
  }
  if (GetParam().overload == 0 || GetParam().overload == 3) {
    EXPECT_LT(Quaternion::Angle(clone->transform()->rotation(), rot), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Overloads, InstantiatePlacementTest,
    ::testing::Values(PlacementCase{"world_pose_under_parent", 0, {5, 5, 5}, {-5, 5, 5}},
                      PlacementCase{"parent_keeps_local", 1, {11, 2, 3}, {1, 2, 3}},
                      PlacementCase{"parent_keeps_world", 2, {1, 2, 3}, {-9, 2, 3}},
                      PlacementCase{"world_pose_no_parent", 3, {5, 5, 5}, {5, 5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// The clone made from an Awake has its own references remapped, and the outer Instantiate, which
// looks its component's clone up after the wake, still returns its own.
TEST_F(InstantiateTest, AnInstantiateFromAnAwakeLeavesTheOuterCloneWhole) {
  Ref<GameObject> seed = engine::testing::LoadObject(R"({"name": "Seed", "components": [
      {"type": "Gunner", "fields": {"buddy": {"object": "Seed"}}}]})");
  Ref<GameObject> parent = engine::testing::LoadObject(R"({"name": "Parent", "components": [
      {"type": "Gunner", "fields": {"buddy": {"object": "Parent"}}},
      {"type": "NestedCloner", "fields": {"self": {"object": "Parent"}}}]})");
  ASSERT_TRUE(seed && parent);
  Ref<NestedCloner> original = parent->GetComponent<NestedCloner>();
  original->seed = seed;

  Ref<NestedCloner> clone = Object::Instantiate(original);
  ASSERT_TRUE(clone);
  EXPECT_NE(clone, original);
  EXPECT_EQ(clone->game_object()->name(), "Parent(Clone)");
  EXPECT_EQ(clone->self, clone);
  EXPECT_EQ(clone->GetComponent<Gunner>()->buddy, clone->GetComponent<Gunner>());
  ASSERT_TRUE(clone->offspring);
  EXPECT_EQ(clone->offspring->name(), "Seed(Clone)");
  Ref<Gunner> grown = clone->offspring->GetComponent<Gunner>();
  ASSERT_TRUE(grown);
  EXPECT_EQ(grown->buddy, grown);
}

TEST_F(InstantiateTest, AssetsAreCopiedAndNullOrUnregisteredAreRefused) {
  Ref<WeaponTable> table = Resources::Load<WeaponTable>("tables/weapons");
  ASSERT_TRUE(table);
  Ref<WeaponTable> copy = Object::Instantiate(table);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, table);
  EXPECT_EQ(copy->count, 2);
  EXPECT_EQ(copy->rows.size(), 2u);
  EXPECT_EQ(copy->prefab, table->prefab);  // an asset's reference to another asset is shared

  EXPECT_FALSE(Object::Instantiate(Ref<GameObject>{}));
}

// A content-wired SetActive shows or hides the target object itself, as a page; an argument that is
// not 0 or 1 as an int changes nothing.
TEST_F(InstantiateTest, AWiredSetActiveShowsAndHidesItsObject) {
  Ref<GameObject> page = MakeObject("Page");
  engine::Event<> e;
  e.persistent_calls = {{Ref<Object>(page), engine::kSetActiveMessage, 0}};
  e.Invoke();
  EXPECT_FALSE(page->active_self());
  e.persistent_calls[0].arg = 1;
  e.Invoke();
  EXPECT_TRUE(page->active_self());
  e.persistent_calls[0].arg = std::string("no");
  e.Invoke();
  EXPECT_TRUE(page->active_self());
}

}  // namespace
}  // namespace content_test
