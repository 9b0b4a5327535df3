#include "src/hud/leaderboard_row.h"

#include <cstdint>
#include <string>

#include "engine/app/culture_info.h"
#include "engine/app/number_text.h"
#include "engine/core/component_registry.h"
#include "src/core/game_state.h"

namespace game {

const engine::FieldTable<LeaderboardRow> LeaderboardRow::fields{
    {"rank_text", &LeaderboardRow::rank_text},     {"name_text", &LeaderboardRow::name_text},
    {"score_text", &LeaderboardRow::score_text},   {"rank_column", &LeaderboardRow::rank_column},
    {"name_column", &LeaderboardRow::name_column}, {"score_column", &LeaderboardRow::score_column},
    {"selectable", &LeaderboardRow::selectable}};
ENGINE_COMPONENT(LeaderboardRow);

void LeaderboardRow::SetTexts(std::string_view text) {
  if (rank_text) rank_text->set_text("");
  if (score_text) score_text->set_text("");
  if (name_text) {
    name_text->set_rich_text(true);
    name_text->set_text(text);
  }
  // A reused row must not keep the user of its last entry: clicking a message opens nothing.
  user_id.clear();
}

void LeaderboardRow::SetEntry(const LeaderboardEntry& entry) {
  // The invariant culture groups with ','; the row looks the same in every language.
  const engine::CultureInfo& numbers = engine::CultureInfo::Get("");
  if (rank_text) {
    // Built by appending: GCC 12 reports a false overlap (-Wrestrict) for prefix + string at -O3.
    std::string rank(kRankPrefix);
    rank.append(std::to_string(entry.global_rank));
    rank_text->set_text(rank);
  }
  if (name_text) {
    // A persona name is another user's text: it is shown as written, its markup never applied.
    name_text->set_rich_text(false);
    name_text->set_text(entry.name);
  }
  if (score_text) score_text->set_text(engine::NumberText::Format(static_cast<int64_t>(entry.score), kScoreFormat, numbers));
  user_id = entry.user_id_text;
}

void LeaderboardRow::SetColor(engine::Color colour) {
  for (const auto& text : {rank_text, name_text, score_text})
    if (text) text->set_color(colour);
}

void LeaderboardRow::SetTextSize(float size) {
  for (const auto& text : {rank_text, name_text, score_text})
    if (text && text->font_size() != size) text->set_font_size(size);
}

void LeaderboardRow::OnClick() {
  if (user_id.empty() || !GameState::platform_services) return;
  GameState::platform_services->OpenUserPage(user_id);
}

}  // namespace game
