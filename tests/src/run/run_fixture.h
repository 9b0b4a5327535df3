#pragma once
// A fresh registry per test, with the process-wide registry state put back afterwards, and small
// effect and host doubles that record what the registry asks of them.
#include <string>
#include <vector>

#include "src/run/run_modifiers.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {

class RunModifiersTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    RunModifiers::CreateForRun();
  }
  void TearDown() override {
    RunModifiers::DestroyCurrent();
    RunModifiers::host = nullptr;
    GameStateTest::TearDown();
  }
  static RunModifiers& Reg() { return *RunModifiers::Current(); }
  static std::vector<ModifierRecord> Stored() {
    return {Reg().records.begin(), Reg().records.begin() + RunModifiers::record_count};
  }
};

// Writes every call into a shared log, so tests can check the order across several effects.
class LoggingEffect : public RunEffect {
 public:
  LoggingEffect(std::vector<std::string>* log_, std::string name_) : log(log_), name(std::move(name_)) {}
  std::vector<std::string>* log;
  std::string name;
  void OnRegistered() override { log->push_back(name + ".registered"); }
  void Trigger() override { log->push_back(name + ".trigger"); }
  void TriggerWithEvent(int event) override { log->push_back(name + ".event" + std::to_string(event)); }
  void Undo() override { log->push_back(name + ".undo"); }
};

// A class with per-run state: each registration stores a fresh copy with the counter reset.
class CountingEffect : public RunEffect {
 public:
  int triggers = 0;
  int configuration = 0;
  RunEffect* CreateCopy() override {
    auto* copy = new CountingEffect();
    copy->configuration = configuration;
    return copy;
  }
  void Trigger() override { ++triggers; }
};

class DerivedCountingEffect : public CountingEffect {
 public:
  RunEffect* CreateCopy() override { return new DerivedCountingEffect(); }
};

class RecordingHost : public RunModifierHost {
 public:
  std::vector<std::string> calls;
  bool gates[4] = {true, false, false, false};
  int icon_for_timed = 0;
  bool CheckPlayerGate(int gate) override { return gate >= 0 && gate < 4 && gates[gate]; }
  void ShowPlayerVisual126() override { calls.push_back("visual126"); }
  int GetGaugeIconIndex(int, float) override { return icon_for_timed; }
  void SetGauge(int key, int icon, int mode, float value, float maximum) override {
    calls.push_back("set " + std::to_string(key) + " " + std::to_string(icon) + " " + std::to_string(mode) + " " +
                    std::to_string(value) + " " + std::to_string(maximum));
  }
  void SetGaugeTimed(int key, float value, int, int) override {
    calls.push_back("timed " + std::to_string(key) + " " + std::to_string(value));
  }
  void HideGauge(int key) override { calls.push_back("hide " + std::to_string(key)); }
};

}  // namespace game::testing
