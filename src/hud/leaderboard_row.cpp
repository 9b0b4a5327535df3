#include "src/hud/leaderboard_row.h"

#include "engine/app/culture_info.h"
#include "engine/app/number_text.h"
#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/platform_service.h"

namespace game {

const engine::FieldTable<LeaderboardRow> LeaderboardRow::fields{{"rank_text", &LeaderboardRow::rank_text},
                                                                {"name_text", &LeaderboardRow::name_text},
                                                                {"score_text", &LeaderboardRow::score_text},
                                                                {"selectable", &LeaderboardRow::selectable}};

void LeaderboardRow::SetTexts(std::string_view text) {
  if (rank_text) rank_text->set_text("");
  if (score_text) score_text->set_text("");
  if (name_text) name_text->set_text(text);
}

void LeaderboardRow::SetEntry(const LeaderboardEntry& entry) {
  if (rank_text) {
    std::string rank(kRankPrefix);
    rank += std::to_string(entry.global_rank);
    rank_text->set_text(rank);
  }
  if (name_text) {
    // Persona names come from other users: no markup of theirs may style or break the list.
    name_text->set_rich_text(false);
    name_text->set_text(entry.name);
  }
  if (score_text) {
    score_text->set_text(engine::NumberText::Format(static_cast<int64_t>(entry.score), "N0",
                                                    engine::CultureInfo::current_culture()));
  }
  user_id = entry.user_id_text;
}

void LeaderboardRow::SetColor(engine::Color color) {
  for (const auto& t : {rank_text, name_text, score_text}) {
    if (t) t->set_color(color);
  }
}

void LeaderboardRow::SetTextSize(float size) {
  for (const auto& t : {rank_text, name_text, score_text}) {
    if (t && t->font_size() != size) t->set_font_size(size);
  }
}

void LeaderboardRow::OnClick() {
  if (user_id.empty()) return;
  if (PlatformService* service = GameState::platform_services.get()) service->OpenUserPage(user_id);
}

ENGINE_COMPONENT(LeaderboardRow);

}  // namespace game
