// Timed routines: when their steps run, and when they end.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Probe.h"
#include "engine/core/FieldCodec.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::Probe;

namespace {

// Drives timed routines on one probe frame by frame and judges them by the lines they log. SetUp
// opens a scene with a single object, so the probe pointer is set before a test body starts. The
// log is not cleared between steps, so each expected count is a running total for the test.
class RoutineTest : public testing_support::EngineFixture {
 protected:
  void registerTypes(TypeRegistry& types) override { types.add<Probe>("Probe"); }
  void SetUp() override {
    EngineFixture::SetUp();
    writeScene("Scene_A", R"([{"name": "Owner", "components": [{"type": "Probe", "label": "p"}]}])");
    start().get<SceneManager>().open("Scene_A");
    probe = engine().world().find("Owner")->getComponent<Probe>();
  }
  int count(const std::string& line) {
    auto lines = logLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  // Matches on the prefix, so whatever follows "tick" in a line does not matter.
  int ticks() {
    auto lines = logLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("tick", 0) == 0; }));
  }
  Probe* probe = nullptr;
};

TEST_F(RoutineTest, TheFirstStepRunsInsideTheStartCall) {
  probe->startRoutine(probe->blink(1));
  EXPECT_EQ(count("blink-begin:p"), 1);
  EXPECT_EQ(count("blink-end:p"), 0);
}

TEST_F(RoutineTest, ASecondsWaitResumesInTheFirstFrameThatReachesIt) {
  const float dt = 0.125f;  // exact in binary, so frame times are exact
  frames(2, dt);            // time 0.25
  // The wait counts from the start call at 0.25 and falls due at 0.55, between two frames.
  probe->startRoutine(probe->blink(0.3f));
  frames(2, dt);  // 0.375, 0.5
  EXPECT_EQ(count("blink-end:p"), 0);
  frame(dt);  // 0.625 >= 0.55
  EXPECT_EQ(count("blink-end:p"), 1);
  EXPECT_EQ(engine().routines().running(), 0u);
}

TEST_F(RoutineTest, ANextFrameWaitResumesOncePerFrame) {
  probe->startRoutine(probe->ticker());
  EXPECT_EQ(ticks(), 1);
  frames(3);
  EXPECT_EQ(ticks(), 4);
}

TEST_F(RoutineTest, StartAndStopByName) {
  probe->startRoutine("blink", Value(0.0f));
  EXPECT_EQ(count("blink-begin:p"), 1);
  probe->startRoutine("ticker", Value());
  frame();
  // One tick came from the start call and one from the frame.
  EXPECT_EQ(ticks(), 2);
  probe->stopRoutine("ticker");
  frames(2);
  EXPECT_EQ(ticks(), 2);
  EXPECT_EQ(count("blink-end:p"), 1) << "stopping one name leaves the others";
}

TEST_F(RoutineTest, StopByHandleIgnoresStaleHandles) {
  RoutineHandle h = probe->startRoutine(probe->ticker());
  probe->stopRoutine(h);
  // The handle is stale by now, and stopping it again must do nothing.
  probe->stopRoutine(h);
  frames(2);
  EXPECT_EQ(ticks(), 1);
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDeactivated) {
  probe->startRoutine(probe->ticker());
  probe->gameObject().setActive(false);
  frames(2);
  probe->gameObject().setActive(true);
  frames(2);
  EXPECT_EQ(ticks(), 1) << "reactivation does not bring a routine back";
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDestroyed) {
  probe->startRoutine(probe->ticker());
  engine().world().destroy(probe->gameObject());
  frames(3);
  EXPECT_EQ(engine().routines().running(), 0u);
  // The start call logs one tick. The frame that releases the object may or may not log another,
  // so the test allows both.
  EXPECT_LE(ticks(), 2);
}

TEST_F(RoutineTest, ANamedRoutineGivenTheWrongArgumentIsAnError) {
  // The name is known but the wait is given text instead of a number; the next line uses an
  // unknown name.
  EXPECT_THROW(probe->startRoutine("blink", Value("soon")), ContentError);
  EXPECT_THROW(probe->startRoutine("nothing", Value()), ContentError);
}

}  // namespace
