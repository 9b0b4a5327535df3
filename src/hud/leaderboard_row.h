#pragma once
// One line of a leaderboard list: global rank, player name and score, and the user id behind it
// so that a click opens that player's page. The stage select screen and the HUD fill their rows
// with the same four operations.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/core/platform_service.h"

namespace game {

class LeaderboardRow : public engine::Behaviour {
 public:
  static constexpr const char* kRankPrefix = "#";
  static constexpr const char* kScoreFormat = "N0";  // grouped, no decimals, ',' between groups

  std::string user_id;  // run time: the user id text of the entry shown; empty for a free text
  engine::Ref<engine::TMP_Text> rank_text;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> score_text;
  engine::Ref<engine::Behaviour> rank_column;
  engine::Ref<engine::Behaviour> name_column;
  engine::Ref<engine::Behaviour> score_column;
  engine::Ref<engine::Selectable> selectable;

  // A free text in the name column (shown as given), the other columns empty, no user behind it.
  void SetTexts(std::string_view text);
  // Rank, name and score of an entry; the colour stays as it is.
  void SetEntry(const LeaderboardEntry& entry);
  void SetColor(engine::Color colour);
  void SetTextSize(float size);
  // The row button's click: the platform opens the user's page.
  void OnClick();

  static const engine::FieldTable<LeaderboardRow> fields;
  static inline const engine::MessageTable<LeaderboardRow> messages{{"OnClick", &LeaderboardRow::OnClick}};
};

}  // namespace game
