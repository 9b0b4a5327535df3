#pragma once
// Public API of the audio module.
