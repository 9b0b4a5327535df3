#pragma once
// Boxed numbers and strings (description arguments).
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// A boxed value: int, float, double (the fixed table) or string. Two boxes are equal only when they
// hold the same alternative with equal values (std::variant's own comparison).
using Boxed = std::variant<int32_t, float, double, std::string>;

}  // namespace engine
