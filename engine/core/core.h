#pragma once
// Public API of the core module.
