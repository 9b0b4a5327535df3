#pragma once
// The engine's garbage collector: the stand-in has nothing to collect.
namespace engine {

struct GC {
  GC() = delete;
  static void Collect() {}
};

}  // namespace engine
