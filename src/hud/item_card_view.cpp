/*
 * Maps categories 1 to 3 to names that also form localisation keys, and every other number to
 * "None".
 */
#include "src/hud/item_card_view.h"

namespace game {

std::string ItemCardView::CategoryName(int category) {
  switch (category) {
    case 1: return "Ranged";
    case 2: return "Melee";
    case 3: return "Thrown";
    default: return "None";
  }
}

}  // namespace game
