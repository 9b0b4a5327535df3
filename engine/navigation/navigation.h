#pragma once
// Public API of the navigation module.
