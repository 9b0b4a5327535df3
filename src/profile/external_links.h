#pragma once
// Menu buttons that open the game's fixed web pages in the user's browser. The buttons call the
// handlers by name from scene data; the addresses are the game's own, never taken from outside.
#include <array>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/message_table.h"

namespace game {

class ExternalLinks : public engine::Behaviour {
 public:
  // The five pages, in handler order.
  static constexpr std::array<std::string_view, 5> kAddresses = {
      "https://example.com/community", "https://example.com/news", "https://example.com/store",
      "https://example.com/wiki", "https://example.com/feedback"};

  void OpenLink1();
  void OpenLink2();
  void OpenLink3();
  void OpenLink4();
  void OpenLink5();

  static inline const engine::MessageTable<ExternalLinks> messages{
      {"OpenLink1", &ExternalLinks::OpenLink1}, {"OpenLink2", &ExternalLinks::OpenLink2},
      {"OpenLink3", &ExternalLinks::OpenLink3}, {"OpenLink4", &ExternalLinks::OpenLink4},
      {"OpenLink5", &ExternalLinks::OpenLink5}};
};

}  // namespace game
