#pragma once
// Public API of the render module.
