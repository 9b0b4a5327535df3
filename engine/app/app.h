#pragma once
// Public API of the app module.
