#pragma once
// A component that writes each hook call to the dev log as "hook:label", so tests can read the
// order the engine called them in.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace testing_support {

class Probe : public engine::Component {
 public:
  std::string label;
  int frames = 0;
  engine::ObjectRef target;

  void onCreate() override { note("create"); }
  void onStart() override { note("start"); }
  void onFrame() override {
    ++frames;
    note("frame");
  }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void note(const std::string& what) { engine().log().info(what + ":" + label); }

  // Routines used by the tests.
  engine::Routine blink(float seconds) {
    note("blink-begin");
    co_await engine::wait(seconds);
    note("blink-end");
  }
  engine::Routine blinkUnscaled(float seconds) {
    note("unscaled-begin");
    co_await engine::waitUnscaled(seconds);
    note("unscaled-end");
  }
  engine::Routine ticker() {
    for (int i = 0;; ++i) {
      note("tick" + std::to_string(i));
      co_await engine::nextFrame();
    }
  }
  void Hello(std::string who) { note("hello " + who); }
  void Count(int n) { note("count " + std::to_string(n)); }

  static void reflect(engine::TypeBuilder<Probe>& b) {
    b.field("label", &Probe::label).field("target", &Probe::target);
    b.op("Hello", &Probe::Hello).op("Count", &Probe::Count);
    b.routine("blink", &Probe::blink).routine("ticker", &Probe::ticker);
  }
};

}  // namespace testing_support
