#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

// A clip of `seconds` of silence at 1 kHz, named as a resource would be.
std::shared_ptr<AudioClip> clip(double seconds) {
  return std::make_shared<AudioClip>(std::vector<int16_t>(static_cast<size_t>(seconds * 1000)), 1, 1000);
}

// A WAV file of `samples` frames of 16-bit mono silence at 8 kHz.
std::string wavFile(uint32_t samples) {
  std::string wav = "RIFF";
  auto le = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  le(36 + 2 * samples, 4);
  wav += "WAVEfmt ";
  le(16, 4), le(1, 2), le(1, 2), le(8000, 4), le(16000, 4), le(2, 2), le(16, 2);
  wav += "data";
  le(2 * samples, 4);
  return wav + std::string(2 * samples, '\0');
}

// The headless engine with silent audio: voices last their clip's length in game time.
class AudioTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    start();
  }
  void registerTypes(engine::TypeRegistry& types) override { engine::registerAudioTypes(types); }

  Audio& audio(int voices = 4) { return engine::installAudio(engine(), false, voices); }
  AudioSource& source() {
    engine::GameObject& o = engine().world().create("UniversalComponents");
    auto& s = o.addComponent<AudioSource>();
    s.playOnAwake = false;
    engine().world().awaken(o);
    return s;
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(AudioTest, OneShotsOverlapAndTheOldestIsStolenWhenThePoolIsFull) {
  Audio& a = audio(4);
  AudioSource& s = source();
  for (int i = 0; i < 6; ++i) {
    s.playOneShot(clip(1));
    EXPECT_LE(a.busyVoices(), 4);
  }
  EXPECT_EQ(a.busyVoices(), 4);
  EXPECT_EQ(a.playLog().size(), 6u) << "stolen or not, every play is logged";
  seconds(1.1);
  EXPECT_EQ(a.busyVoices(), 0) << "played-out voices are reclaimed";
}

TEST_F(AudioTest, MusicIsNotStolenWhileAOneShotCanBe) {
  Audio& a = audio(2);
  AudioSource& music = source();
  music.setClip(clip(0.5));
  music.setLoop(true);
  music.play();
  AudioSource& sfx = source();
  sfx.playOneShot(clip(5));
  sfx.playOneShot(clip(5));  // the pool is full: the older one-shot goes, not the music
  EXPECT_TRUE(music.isPlaying());
  seconds(2);
  EXPECT_TRUE(music.isPlaying()) << "a looping clip never plays out";
  music.stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(a.busyVoices(), 1);
}

TEST_F(AudioTest, APlayedVoiceIsNoLongerItsOldHolders) {
  Audio& a = audio(1);
  AudioSource& first = source();
  first.setClip(clip(10));
  first.play();
  AudioSource& second = source();
  second.playOneShot(clip(10));
  EXPECT_FALSE(first.isPlaying()) << "its voice was stolen";
  first.stop();  // must not stop the new holder's sound
  EXPECT_EQ(a.busyVoices(), 1);
}

TEST_F(AudioTest, TheLogRecordsFrameClipAndPitch) {
  Audio& a = audio();
  AudioSource& s = source();
  auto jump = std::shared_ptr<AudioClip>(clip(0.2));
  frames(3);
  s.playOneShot(jump);
  frame();
  // The game raises the pitch while a block breaks, playing a one-shot each frame.
  s.setPitch(s.pitch() + 0.5f);
  s.playOneShot(jump);
  s.setVolume(0.25f);
  s.playOneShot(jump, 0.5f);
  ASSERT_EQ(a.playLog().size(), 3u);
  EXPECT_EQ(a.playLog()[0].frame, 3u);
  EXPECT_EQ(a.playLog()[1].frame, 4u);
  EXPECT_FLOAT_EQ(a.playLog()[0].pitch, 1);
  EXPECT_FLOAT_EQ(a.playLog()[1].pitch, 1.5f);
  EXPECT_FLOAT_EQ(a.playLog()[2].volume, 0.125f);
  a.clearPlayLog();
  EXPECT_TRUE(a.playLog().empty());
}

TEST_F(AudioTest, PitchChangesReachOneShotsStillPlaying) {
  Audio& a = audio();
  AudioSource& s = source();
  s.playOneShot(clip(1));
  s.setPitch(2);  // the rest of the clip goes twice as fast
  seconds(0.55);
  EXPECT_EQ(a.busyVoices(), 0);
}

TEST_F(AudioTest, ClipsLoadFromWavFilesByName) {
  content.write("Resources/SFX/Jump.wav", wavFile(800));
  engine::installAudioResources(engine().get<engine::Resources>());
  auto clips = engine().get<engine::Resources>().loadAll<AudioClip>("SFX");
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0]->name(), "Jump");
  EXPECT_NEAR(clips[0]->length(), 0.1, 1e-9);
  Audio& a = audio();
  source().playOneShot(clips[0]);
  EXPECT_EQ(a.playLog().at(0).name, "Jump");
}

TEST_F(AudioTest, ASourceFromASceneFilePlaysOnAwake) {
  content.write("Resources/Music/MainMenu.wav", wavFile(8000));
  writeScene("Scene_A", R"([{"name": "Music", "components": [{"type": "AudioSource", "clip": "Music/MainMenu", "loop": true}]}])");
  engine::installAudioResources(engine().get<engine::Resources>());
  Audio& a = audio();
  engine().get<engine::SceneManager>().open("Scene_A");
  ASSERT_EQ(a.playLog().size(), 1u);
  EXPECT_EQ(a.playLog()[0].name, "MainMenu");
  EXPECT_TRUE(a.playLog()[0].loop);
  seconds(3);
  EXPECT_TRUE(engine().world().find("Music")->getComponent<AudioSource>()->isPlaying());
  engine().world().destroy(*engine().world().find("Music"));
  frame();
  EXPECT_EQ(a.busyVoices(), 0) << "a destroyed source stops its music";
}

TEST_F(AudioTest, ABrokenClipIsReportedByName) {
  content.write("Resources/Music/MainMenu.wav", "not a wave file");
  writeScene("Scene_A", R"([{"name": "Music", "components": [{"type": "AudioSource", "clip": "Music/MainMenu"}]}])");
  engine::installAudioResources(engine().get<engine::Resources>());
  audio();
  try {
    engine().get<engine::SceneManager>().open("Scene_A");
    ADD_FAILURE() << "a broken clip was accepted";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("MainMenu.wav: not a RIFF WAVE file"), std::string::npos) << e.what();
  }
}

TEST_F(AudioTest, WithoutASoundDeviceTheGameRunsSilentlyAfterOneWarning) {
  Audio& a = engine::installAudio(engine(), true);
  if (a.hasDevice()) GTEST_SKIP() << "this machine has a sound device";
  auto warnings = [&] {
    return std::count_if(engine().log().lines().begin(), engine().log().lines().end(),
                         [](const engine::DevLog::Line& l) { return l.level == engine::DevLog::Level::warning; });
  };
  EXPECT_EQ(warnings(), 1);
  AudioSource& s = source();
  s.playOneShot(clip(0.1));
  s.playOneShot(clip(0.1));
  frames(10);
  EXPECT_EQ(warnings(), 1);
  EXPECT_EQ(a.playLog().size(), 2u);
}

}  // namespace
