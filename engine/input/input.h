#pragma once
// Public API of the input module.
