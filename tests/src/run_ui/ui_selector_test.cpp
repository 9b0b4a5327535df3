// The modifier debug list: value texts, the extra rows of conditions, scales and sub-keys, rows
// made on demand past the first 58, and rows of an earlier snapshot hidden.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/core/modifier_record.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/ui_selector.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

class UISelectorTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    NewRegistry();
    auto prefab = MakeWith<engine::Image>("row");
    // The label must be the row's first child, as TextOf reads child 0 of a row. The row itself is
    // switched off so that it is the list that turns rows on.
    MakeWith<engine::TextMeshProUGUI>("label", prefab->transform());
    prefab->game_object()->SetActive(false);
    auto overlay = MakeObject("overlay");
    list = MakeWith<UISelector>("list", overlay->transform());
    list->row_prefab = prefab->game_object();
    list->root = list;
    list->name_column = MakeObject("names", overlay->transform())->transform();
    list->value_column = MakeObject("values", overlay->transform())->transform();
    // The headers take child 0 of both columns. Data rows therefore start at child 1, which is
    // where ActiveRows starts counting and what the row numbers in the tests mean.
    MakeObject("name header", list->name_column);
    MakeObject("value header", list->value_column);
    list->name_color = engine::Color{1, 0, 0, 1};
  }
  void TearDown() override {
    RunModifiers::DestroyCurrent();
    RunModifiers::ResetRunCounters();
    GameStateTest::TearDown();
  }
  static void NewRegistry() {
    RunModifiers::CreateForRun();
    RunModifiers::ResetRunCounters();
  }
  static engine::Ref<engine::GameObject> Row(const engine::Ref<engine::Transform>& column, int r) {
    return column->GetChild(r)->game_object();
  }
  static std::string TextOf(const engine::Ref<engine::Transform>& column, int r) {
    return Row(column, r)->transform()->GetChild(0)->game_object()->GetComponent<engine::TMP_Text>()->text();
  }
  int ActiveRows(const engine::Ref<engine::Transform>& column) const {
    int n = 0;
    for (int i = 1; i < column->child_count(); ++i) n += Row(column, i)->active_self() ? 1 : 0;
    return n;
  }
  engine::Ref<UISelector> list;
};

TEST_F(UISelectorTest, ValueTexts) {
  // The second and third arguments are the flat and percent parts. A zero part is left out, yet
  // with both zero the text is "0" and not empty.
  EXPECT_EQ(UISelector::ValueText(ModifierRecord(3, 5, 10)), "5 + 10%");
  EXPECT_EQ(UISelector::ValueText(ModifierRecord(3, 0, 10)), "10%");
  EXPECT_EQ(UISelector::ValueText(ModifierRecord(3, 2.5f, 0)), "2.5");
  EXPECT_EQ(UISelector::ValueText(ModifierRecord(3, 0, 0)), "0");
}

TEST_F(UISelectorTest, RecordsTakeOneToFourRowsShadedByRecord) {
  list->Show();
  EXPECT_EQ(list->rows_created, UISelector::kInitialRows);
  EXPECT_EQ(ActiveRows(list->name_column), 0) << "no records: only the headers";
  EXPECT_TRUE(Row(list->name_column, 0)->active_self());

  // Condition 7 and sub-key 4 each add a row under the main one, so this record takes rows 1 to 3
  // and the next, which has neither, takes row 4.
  RunModifiers::AddModifier(ModifierRecord(3, 5, 10, /*sub_key=*/4, /*condition=*/7, /*threshold=*/2.0f));
  RunModifiers::AddModifier(ModifierRecord(2, 1, 0));
  list->Hide();
  list->Show();
  EXPECT_EQ(ActiveRows(list->name_column), 4) << "main, condition and sub-key rows, then the second record";
  EXPECT_EQ(TextOf(list->name_column, 1), "Damage");
  EXPECT_EQ(TextOf(list->value_column, 1), "5 + 10%");
  EXPECT_EQ(TextOf(list->name_column, 2), "  if 7");
  EXPECT_EQ(TextOf(list->value_column, 2), "2");
  EXPECT_EQ(TextOf(list->name_column, 3), "  sub 4");
  EXPECT_EQ(TextOf(list->name_column, 4), "MaxHealth");
  for (int r = 1; r <= 3; ++r)
    EXPECT_EQ(Row(list->name_column, r)->GetComponent<engine::Graphic>()->color().a, 0.5f) << "record 0 is shaded";
  EXPECT_NE(Row(list->name_column, 4)->GetComponent<engine::Graphic>()->color().a, 0.5f);
  EXPECT_EQ(Row(list->name_column, 1)->transform()->GetChild(0)->game_object()->GetComponent<engine::TMP_Text>()->color().g,
            0.0f)
      << "name rows take the name colour";

  // Fewer rows than before: the rows of the earlier snapshot go.
  NewRegistry();
  // Only row 1 is needed now; rows 2 to 4 still exist from the snapshot before and must be
  // switched off in both columns. The list is still shown here, so a second Show without a Hide
  // has to rebuild it too.
  RunModifiers::AddModifier(ModifierRecord(2, 1, 0));
  list->Show();
  EXPECT_EQ(ActiveRows(list->name_column), 1);
  EXPECT_EQ(ActiveRows(list->value_column), 1);
}

TEST_F(UISelectorTest, RowsAreMadeAsTheRecordsNeedThem) {
  // Thirty records of four rows each: far more rows than the first 58.
  for (int i = 0; i < 30; ++i) RunModifiers::AddModifier(ModifierRecord(3, 1.0f + i, 0, i + 1, 2, 0.0f, 0, 5, 2.0f));
  list->Show();
  // 30 records of 4 rows make 120. Record i starts at row 4i + 1, so the last one, i = 29, has its
  // name at 117 with value 1 + 29 = 30, its scale at 119 and its sub-key 29 + 1 = 30 at 120.
  EXPECT_EQ(list->rows_created, 120);
  EXPECT_EQ(ActiveRows(list->name_column), 120);
  EXPECT_EQ(TextOf(list->name_column, 117), "Damage");
  EXPECT_EQ(TextOf(list->value_column, 117), "30");
  EXPECT_EQ(TextOf(list->name_column, 119), "  per 5");
  EXPECT_EQ(TextOf(list->name_column, 120), "  sub 30");

  // A hidden overlay ignores a refresh.
  list->Hide();
  NewRegistry();
  // The new registry is empty, so a refresh that ran would leave 0 active rows; 120 shows that it
  // did nothing.
  list->Refresh();
  EXPECT_EQ(ActiveRows(list->name_column), 120);
}

}  // namespace
}  // namespace game
