/*
 * Opens one fixed page per handler, OpenLink1 taking index 0 of kAddresses and OpenLink5 index 4,
 * so reordering that array changes which page a button opens.
 */
#include "src/profile/external_links.h"

#include "engine/app/application.h"
#include "engine/core/component_registry.h"

namespace game {

void ExternalLinks::OpenLink1() { engine::Application::OpenURL(kAddresses[0]); }
void ExternalLinks::OpenLink2() { engine::Application::OpenURL(kAddresses[1]); }
void ExternalLinks::OpenLink3() { engine::Application::OpenURL(kAddresses[2]); }
void ExternalLinks::OpenLink4() { engine::Application::OpenURL(kAddresses[3]); }
void ExternalLinks::OpenLink5() { engine::Application::OpenURL(kAddresses[4]); }

ENGINE_COMPONENT(ExternalLinks);

}  // namespace game
