#pragma once
// Public API of the io module.
