#pragma once
// A diagnostic panel: it shows the last number it was given, with a random companion value in its
// random mode, logs every line, and hands each number to a service object set in the scene. At
// start it attaches the platform's storage hook and loads the game's first scene. No scene of the
// game carries it.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

struct NumberPanelData {
  int value = 0;  // the last random companion value, 1 to 999
};

// What receives the panel's numbers; this one ignores both.
class NumberPanelService : public engine::Behaviour {
 public:
  virtual void ReceiveNumber(const std::string& /*number*/) {}
  virtual void ReceivePair(const std::string& /*first*/, const std::string& /*second*/) {}
};

class NumberPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kRandomModeText = "random";
  static constexpr std::string_view kGivenModeText = "given";
  static constexpr std::string_view kRandomPrefix = "R ";
  static constexpr std::string_view kGivenPrefix = "N ";
  static constexpr std::string_view kMiddle = " / ";
  static constexpr std::string_view kSeparator = "\n";
  static constexpr std::string_view kNextScene = "intro";
  static constexpr int kRandomMax = 1000;  // exclusive: companion values are 1 to 999

  static inline NumberPanelData data;
  static inline int lastNumber = 0;
  static inline engine::Ref<NumberPanel> instance;

  engine::Ref<engine::TMP_Text> lineText;
  engine::Ref<engine::TMP_Text> modeText;
  engine::Ref<engine::TMP_Text> logText;
  bool randomMode = true;
  engine::Ref<NumberPanelService> numberService;

  void Start() override;
  void ShowNumber(int n);
  void ShowRandom(int n);
  void Show(int n);
  void Refresh();

  static const engine::FieldTable<NumberPanel> fields;
  static const engine::MessageTable<NumberPanel> messages;
};

}  // namespace game
