#pragma once
// Public API of the ui module.
