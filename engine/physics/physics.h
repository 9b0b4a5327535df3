#pragma once
// Public API of the physics module.
