/*
 * Collects error and exception messages while the component is enabled and saves them when it is
 * disabled. HandleLog builds each message as one block in entry_ and appends it to buffer_ if it
 * fits. The disk is touched only in WriteToFile, which OnDisable calls after unsubscribing, so
 * logging an error costs no file access.
 */
#include "src/arena/error_log_writer.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/app/application.h"
#include "engine/app/culture_info.h"
#include "engine/app/date_time.h"
#include "engine/core/component_registry.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/run/item_pool.h"
#include "src/scene/player_run_progress.h"
#include "src/scene/player_weapons_held.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<ErrorLogWriter> ErrorLogWriter::fields{
    {"max_chars", &ErrorLogWriter::max_chars},
    {"max_file_megabytes", &ErrorLogWriter::max_file_megabytes},
};
ENGINE_COMPONENT(ErrorLogWriter);

namespace {
constexpr const char* kHeader = "=== error log ===";
constexpr const char* kHeader2 = "===";
constexpr const char* kWeaponsLabel = "weapons:";
constexpr const char* kRunItemsLabel = "items:";
constexpr const char* kConstellationsLabel = "constellations:";
constexpr const char* kSeparator = " ";
constexpr const char* kTerminator = ";";
constexpr const char* kModeLabel = " mode:";
constexpr const char* kMessageLabel = " message: ";
}  // namespace

void ErrorLogWriter::OnEnable() {
  if (!subscribed_) {
    // The listener captures this, so OnDisable has to remove it by the stored id before the object
    // goes away.
    listener_ = engine::Application::log_message_received().AddListener(
        [this](const std::string& message, const std::string& stack, engine::LogType type) {
          HandleLog(message, stack, type);
        });
    subscribed_ = true;
  }
  buffer_.clear();
  entry_.clear();
  // A negative limit becomes 0, because as a size_t it would be huge and reserve would throw.
  const auto capacity = static_cast<std::size_t>(max_chars > 0 ? max_chars : 0);
  buffer_.reserve(capacity);
  entry_.reserve(capacity);
  // The buffer is empty again, so the next error must repeat the run block; the header is not
  // repeated, as header_written_ stays set.
  last_run_counter_ = -1;
}

void ErrorLogWriter::OnDisable() {
  if (subscribed_) {
    engine::Application::log_message_received().RemoveListener(listener_);
    subscribed_ = false;
  }
  WriteToFile();
}

void ErrorLogWriter::HandleLog(const std::string& message, const std::string& stack, engine::LogType type) {
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  // Compared as signed values, so a zero or negative max_chars rejects every message instead of
  // wrapping to a large limit.
  if (static_cast<long long>(buffer_.size()) >= max_chars) return;
  entry_.clear();
  if (!header_written_) {
    header_written_ = true;
    entry_ += kHeader;
    entry_ += '\n';
    entry_ += engine::DateTime::Now().ToString("G", engine::CultureInfo::current_culture());
    entry_ += '\n';
    entry_ += kHeader2;
    entry_ += '\n';
  }
  // The run block is written when the run count has changed since the last one; further errors of
  // the same run add just the short part below.
  if (last_run_counter_ != GameState::process_run_count) {
    entry_ += kWeaponsLabel;
    if (const PlayerWeaponsHeld* player = CurrentPlayerWeaponsHeld()) {
      for (int g = 0; g < PlayerWeaponsHeld::kGroupCount; ++g) {
        const auto& slots = player->weapons[static_cast<std::size_t>(g)];
        const int capacity = player->group_capacity[static_cast<std::size_t>(g)];
        for (int i = 0; i < capacity && i < static_cast<int>(slots.size()); ++i) {
          if (const WeaponBase* weapon = slots[static_cast<std::size_t>(i)].get()) {
            entry_ += kSeparator;
            entry_ += std::to_string(weapon->type_id);
          }
        }
      }
      entry_ += kTerminator;
      entry_ += '\n';
      entry_ += kRunItemsLabel;
      const PlayerRunProgress* progress = CurrentPlayerRunProgress();
      if (progress->item_pool) {
        for (const OwnedItemEntry& item : progress->item_pool->owned) {
          entry_ += kSeparator;
          entry_ += std::to_string(item.item_id);
        }
      }
      entry_ += kTerminator;
      entry_ += '\n';
      entry_ += kConstellationsLabel;
    }
    for (int i = 0; i < kConstellationCount && i < static_cast<int>(GameState::constellations_active.size()); ++i) {
      if (GameState::constellations_active[static_cast<std::size_t>(i)]) {
        entry_ += kSeparator;
        entry_ += std::to_string(i);
      }
    }
    entry_ += kTerminator;
    entry_ += '\n';
    last_run_counter_ = GameState::process_run_count;
  }
  entry_ += kRunItemsLabel;
  entry_ += std::to_string(GameState::summary_total);
  entry_ += kModeLabel;
  if (const GameManager* manager = GameState::game_manager.get()) entry_ += std::to_string(static_cast<int>(manager->mode));
  entry_ += kMessageLabel;
  entry_ += message;
  entry_ += '\n';
  entry_ += stack;
  entry_ += '\n';
  // An entry goes in whole or not at all, and the total stays below the limit: with max_chars 5000
  // and 4900 characters held, an entry of 99 fits and one of 100 is dropped.
  if (static_cast<long long>(entry_.size() + buffer_.size()) >= max_chars) return;
  buffer_ += entry_;
}

void ErrorLogWriter::WriteToFile() {
  if (buffer_.empty()) return;
  // Joined as a path: the file belongs inside the data folder, not beside it.
  const std::filesystem::path path = std::filesystem::path(engine::Application::persistent_data_path()) / kErrorLogFileName;
  std::error_code ec;
  long long megabytes = 0;
  if (std::filesystem::exists(path, ec)) {
    const auto size = std::filesystem::file_size(path, ec);
    // Whole mebibytes, rounded down: with a limit of 100, a file of 100.9 is still appended to and
    // one of 101 is not. A size that can't be read counts as 0, so the write is tried.
    if (!ec) megabytes = static_cast<long long>(size / 1048576u);
  }
  if (max_file_megabytes < megabytes) return;
  // Append mode keeps what earlier sessions wrote, and binary mode keeps line ends unchanged on
  // every platform.
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return;
  out.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
}

}  // namespace game
