#pragma once
// Public API of the app module.
#include "engine/app/culture_info.h"
#include "engine/app/date_time.h"
#include "engine/app/number_text.h"
#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/app/gc.h"
#include "engine/app/player_prefs.h"
#include "engine/app/screen.h"
#include "engine/app/video_player.h"
