#pragma once
// Public API of the platform stand-ins: Steam, the analytics SDK and the OS.
#include "platform/analytics/analytics.h"
#include "platform/os/os.h"
#include "platform/steam/steam.h"
