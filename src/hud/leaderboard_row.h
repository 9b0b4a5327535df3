#pragma once
// One line of a leaderboard list: rank, player name and score, and the user behind it.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

struct LeaderboardEntry;

class LeaderboardRow : public engine::Behaviour {
 public:
  static constexpr std::string_view kRankPrefix = "#";

  std::string user_id;  // empty until SetEntry
  engine::Ref<engine::TMP_Text> rank_text;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> score_text;
  engine::Ref<engine::Selectable> selectable;

  // Rank and score empty; the name text shows the text untranslated.
  void SetTexts(std::string_view text);
  // Rank, name and score of the entry. The name is another user's and is shown as plain text.
  void SetEntry(const LeaderboardEntry& entry);
  void SetColor(engine::Color color);
  void SetTextSize(float size);
  // Opens the platform's page of the user shown.
  void OnClick();

  static const engine::FieldTable<LeaderboardRow> fields;
  static inline const engine::MessageTable<LeaderboardRow> messages{{"OnClick", &LeaderboardRow::OnClick}};
};

}  // namespace game
