#pragma once
// Public API of the audio module.
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
