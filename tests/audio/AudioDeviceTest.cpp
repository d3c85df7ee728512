// The desktop platform's sound device, or the silence the game falls back to without one.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioModule.h"
#include "engine/platforms/DesktopPlatform.h"
#include "support/EngineFixture.h"

namespace {

class AudioDeviceTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    start();
  }
  long warnings() {
    auto& lines = engine().log().lines();
    return std::count_if(lines.begin(), lines.end(), [](const engine::DevLog::Line& l) { return l.level == engine::DevLog::Level::warning; });
  }
  // Silence in mono at 1000 samples a second, so 0.1 s is 100 samples.
  static std::shared_ptr<engine::AudioClip> clip(double seconds) {
    return std::make_shared<engine::AudioClip>(std::vector<int16_t>(static_cast<size_t>(seconds * 1000)), 1, 1000);
  }
};

TEST_F(AudioDeviceTest, WithoutASoundDeviceTheGameRunsSilentlyAfterOneWarning) {
  // Starting the engine may already have logged warnings, so the test compares with this count and
  // not with zero.
  const auto before = warnings();
  // Declared before the audio made from it, so it is destroyed after it.
  auto desktop = engine::createDesktopPlatform();
  auto a = engine::makeAudio(engine(), *desktop);
  // Whether a device exists depends on the machine; with one there is no fallback to test.
  if (a->hasDevice()) GTEST_SKIP() << "this machine has a sound device";
  EXPECT_EQ(warnings(), before + 1);
  a->play(clip(0.1), 1, 1, false);
  a->play(clip(0.1), 1.2f, 1, false);
  // Enough frames for both 0.1 s clips to play out in game time, so no voice may still be busy.
  frames(10);
  EXPECT_EQ(warnings(), before + 1) << "one warning, then silence";
  EXPECT_EQ(a->playLog().size(), 2u);
  EXPECT_EQ(a->busyVoices(), 0);
}

}  // namespace
