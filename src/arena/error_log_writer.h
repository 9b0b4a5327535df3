#pragma once
// Gathers the engine's errors and exceptions, each with a snapshot of the current run, into a
// bounded buffer and appends it to one log file in the data folder when the component is disabled.
#include <string>

#include "engine/app/debug.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/field_table.h"

namespace game {

inline constexpr const char* kErrorLogFileName = "error_log.txt";

class ErrorLogWriter : public engine::Behaviour {
 public:
  int max_chars = 5000;          // the buffer's limit in characters
  int max_file_megabytes = 100;  // above this file size nothing more is written

  void OnEnable() override;
  void OnDisable() override;
  // Keeps errors and exceptions; the rest is ignored.
  void HandleLog(const std::string& message, const std::string& stack, engine::LogType type);

  const std::string& buffer() const { return buffer_; }

  static const engine::FieldTable<ErrorLogWriter> fields;

 private:
  void WriteToFile();

  std::string buffer_;
  std::string entry_;
  bool header_written_ = false;  // once per component lifetime
  int last_run_counter_ = -1;
  engine::ListenerId listener_ = 0;
  bool subscribed_ = false;
};

}  // namespace game
