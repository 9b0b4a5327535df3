#pragma once
// Public API of the io module.
#include "engine/io/file.h"
#include "engine/io/nrbf.h"
