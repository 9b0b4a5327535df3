#pragma once
// Public API of the app module.
#include "engine/app/culture_info.h"
#include "engine/app/date_time.h"
#include "engine/app/number_text.h"
#include "engine/app/application.h"
#include "engine/app/debug.h"
