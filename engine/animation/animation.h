#pragma once
// Public API of the animation module.
