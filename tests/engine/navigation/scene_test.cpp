/*
 * Loads scene files and checks that loading alone builds, replaces or removes the navmesh.
 * SceneNavTest points the runtime at this folder's content, and Load swaps out the current scene,
 * after which the tests read the mesh at once, without a Build or Step. A table of broken
 * navigation sections then checks the logged error and that no mesh is left.
 */
#include <string>

#include "engine/core/scene_manager.h"
#include "tests/engine/navigation/nav_fixture.h"

namespace engine::navigation_test {
namespace {

// Scenes from this folder's content/scenes.
class SceneNavTest : public NavTest {
 protected:
  RuntimeOptions MakeOptions() override {
    RuntimeOptions o = NavTest::MakeOptions();
    o.content_dir = std::string(PROJECT_TEST_DATA_DIR) + "/content";
    o.echo_log = false;  // other modules miss their files in this folder; assertions read the log
    return o;
  }
  bool Load(const std::string& scene) { return detail::LoadSceneNow(scene, LoadSceneMode::Single); }
};

TEST_F(SceneNavTest, SceneFileBuildsTheMeshFromItsStaticObjectsAndSettings) {
  ASSERT_TRUE(Load("arena"));
  EXPECT_GT(nd::NavMeshPolygonCount(), 0);
  EXPECT_EQ(NavMesh::GetAreaFromName("Water"), 3);
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({6, 0, 6}, hit, 0.3f, NavMesh::AllAreas));
  EXPECT_EQ(hit.mask, 1 << 3) << "the pond volume";
  ASSERT_TRUE(NavMesh::SamplePosition({-6, 0, 6}, hit, 0.3f, NavMesh::AllAreas))
      << "the crate is not navigation-static, so it cuts nothing";

  auto runner = Object::FindObjectsOfType<NavMeshAgent>();
  // Fatal on a mismatch, because the lines below index runner[0].
  ASSERT_EQ(runner.size(), 1u);
  EXPECT_TRUE(runner[0]->is_on_nav_mesh()) << "agents woken before the build join it";
  EXPECT_EQ(runner[0]->speed(), 5.0f);
  EXPECT_EQ(runner[0]->obstacle_avoidance_type(), ObstacleAvoidanceType::LowQualityObstacleAvoidance);
  // Set by the scene file: an agent made in code crosses links by itself until told otherwise, as
  // the link tests show.
  EXPECT_FALSE(runner[0]->auto_traverse_off_mesh_link());
  ASSERT_TRUE(runner[0]->SetDestination({5, 0, 0}));
  EXPECT_TRUE(StepUntil(900, [&] { return Flat(runner[0]->transform()->position(), {5, 0, 0}) <= 0.55f; }));

  // A scene without a navigation section has no mesh.
  ASSERT_TRUE(Load("plain"));
  EXPECT_EQ(nd::NavMeshPolygonCount(), 0);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, NavMesh::AllAreas));
}

TEST_F(SceneNavTest, SceneWithoutNavigationSectionHasNoMesh) {
  Floor("floor", -5, 5, -5, 5);
  ASSERT_TRUE(Build());
  // Shows that a mesh existed, so the zero after the load means the load removed it, even though
  // it was built by hand and not from a scene.
  ASSERT_GT(nd::NavMeshPolygonCount(), 0);
  ASSERT_TRUE(Load("plain"));
  EXPECT_EQ(nd::NavMeshPolygonCount(), 0);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, NavMesh::AllAreas));
}

// A broken scene file and its message. The scene name serves as file name, as part of the expected
// log text and as test name suffix.
struct BadSection {
  const char* scene;
  const char* error;  // part of the logged error
};

class BadSectionTest : public SceneNavTest, public ::testing::WithParamInterface<BadSection> {};

TEST_P(BadSectionTest, IsAnErrorNamingTheFileAndGivesNoMesh) {
  const BadSection& c = GetParam();
  // The return value is left unchecked: the test fixes only the log line and the missing mesh, not
  // whether the load counts as a success.
  Load(c.scene);
  // Matched as a substring, so the directory in front of content/ does not matter, but the error
  // must follow "navigation: " directly.
  EXPECT_TRUE(Logged(LogType::Error, std::string("content/scenes/") + c.scene + ".json: navigation: " + c.error));
  EXPECT_EQ(nd::NavMeshPolygonCount(), 0);
}

// Each row needs a file of that name in content/scenes. The misspelt 'agent_hieght' is the case
// being tested and has to match its file letter for letter.
INSTANTIATE_TEST_SUITE_P(Files, BadSectionTest,
                         ::testing::Values(BadSection{"unknown_key", "unknown key 'agent_hieght'"},
                                           BadSection{"missing_object", "no object 'Level/Nowhere'"},
                                           BadSection{"unknown_area", "unknown area \"Lava\""},
                                           BadSection{"no_capacity", "'crowd_capacity' must be at least 1"},
                                           BadSection{"not_an_object", "expected an object"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace engine::navigation_test
