#pragma once
// Public API of the math module.
