#include "src/profile/platform_service.h"

#include "src/core/localization.h"

namespace game {

GameLanguage PlatformService::GetLanguage() { return Localization::DetectSystemLanguage(); }

}  // namespace game
