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

// The headless engine as the game starts it, with silent audio: voices last their clip's length
// in game time.
class AudioTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    start();
  }

  Audio& audio() { return engine().get<Audio>(); }
  // A pool of its own, for the pool's rules.
  std::unique_ptr<Audio> pool(int voices) { return engine::makeAudio(engine(), engine().get<engine::PlatformBackend>(), voices); }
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
  Audio& a = audio();
  AudioSource& s = source();
  const int size = a.voiceCount();
  for (int i = 0; i < size + 3; ++i) {
    s.playOneShot(clip(1));
    EXPECT_LE(a.busyVoices(), size);
  }
  EXPECT_EQ(a.busyVoices(), size);
  EXPECT_EQ(a.playLog().size(), static_cast<size_t>(size + 3)) << "stolen or not, every play is logged";
  seconds(1.1);
  EXPECT_EQ(a.busyVoices(), 0) << "played-out voices are reclaimed";
}

TEST_F(AudioTest, TheOldestOneShotIsStolenBeforeAnyLoopingVoice) {
  auto a = pool(3);
  auto music = a->play(clip(0.5), 1, 1, true);
  auto first = a->play(clip(5), 1, 1, false);
  auto second = a->play(clip(5), 1, 1, false);
  auto third = a->play(clip(5), 1, 1, false);
  EXPECT_TRUE(a->isPlaying(music));
  EXPECT_FALSE(a->isPlaying(first)) << "the oldest one-shot made room";
  EXPECT_TRUE(a->isPlaying(second));
  EXPECT_TRUE(a->isPlaying(third));
  a->stop(first);  // no longer its voice: the third sound plays on
  EXPECT_TRUE(a->isPlaying(third));
  seconds(2);
  EXPECT_TRUE(a->isPlaying(music)) << "a looping clip never plays out";
  EXPECT_EQ(a->busyVoices(), 3);
  seconds(4);
  EXPECT_EQ(a->busyVoices(), 1);

  // With only looping voices left, the oldest of them goes.
  auto other = a->play(clip(1), 1, 1, true);
  a->play(clip(1), 1, 1, true);
  a->play(clip(1), 1, 1, true);
  EXPECT_FALSE(a->isPlaying(music));
  EXPECT_TRUE(a->isPlaying(other));
}

TEST_F(AudioTest, AStolenClipNoLongerCountsAsItsSourcePlaying) {
  Audio& a = audio();
  AudioSource& music = source();
  music.setClip(clip(10));
  music.play();
  AudioSource& sfx = source();
  for (int i = 0; i < a.voiceCount(); ++i) sfx.playOneShot(clip(10));
  EXPECT_FALSE(music.isPlaying()) << "its voice was the oldest";
  music.stop();  // must not stop the new holder's sound
  EXPECT_EQ(a.busyVoices(), a.voiceCount());
}

TEST_F(AudioTest, TheLogRecordsFrameClipAndPitch) {
  Audio& a = audio();
  a.clearPlayLog();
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
  Audio& a = audio();
  a.clearPlayLog();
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

// A chime heard near its box: full within minDistance of the listener, silent past maxDistance,
// linear between, following the listener as it moves; without a listener, heard everywhere.
TEST_F(AudioTest, ASpatialSourceIsHeardByItsDistanceFromTheListener) {
  content.write("Resources/Sounds/Chime.wav", wavFile(8000));
  writeScene("Scene_A", R"([
    {"name": "Ears", "components": [{"type": "AudioListener"}], "position": [0, 0, 0]},
    {"name": "Chime", "position": [10, 0, 0], "components": [{"type": "AudioSource", "clip": "Sounds/Chime",
     "loop": true, "volume": 0.5, "spatial": true, "minDistance": 4, "maxDistance": 14}]},
    {"name": "Flat", "position": [100, 0, 0], "components": [{"type": "AudioSource", "clip": "Sounds/Chime",
     "loop": true, "volume": 0.5}]}])");
  Audio& a = audio();
  a.clearPlayLog();
  engine().get<engine::SceneManager>().open("Scene_A");
  auto& chime = *engine().world().find("Chime")->getComponent<AudioSource>();
  ASSERT_EQ(a.playLog().size(), 2u);
  EXPECT_NEAR(a.playLog()[0].volume, 0.5f * 0.4f, 1e-5) << "10 units off: 6 of the 10 between near and far";
  EXPECT_FLOAT_EQ(a.playLog()[1].volume, 0.5f) << "not spatial";
  engine::Transform& ears = engine().world().find("Ears")->transform();
  const struct {
    float x, heard;
  } cases[] = {{8, 1}, {4.5f, 0.85f}, {-10, 0}, {30, 0}, {12, 1}};
  for (const auto& c : cases) {
    ears.setPosition({c.x, 0, 0});
    frame();
    EXPECT_NEAR(chime.attenuation(), c.heard, 1e-5) << "listener at " << c.x;
    EXPECT_NEAR(chime.heardVolume(), 0.5f * c.heard, 1e-5) << "the voice follows, listener at " << c.x;
  }
  EXPECT_FLOAT_EQ(chime.volume(), 0.5f) << "the source's own volume is not the heard one";
  // The source moving counts as much as the listener: by itself, or carried by a parent.
  chime.transform().setPosition({22, 0, 0});
  frame();
  EXPECT_NEAR(chime.heardVolume(), 0.5f * 0.4f, 1e-5) << "10 units off the listener at 12";
  engine::GameObject& cart = engine().world().create("Cart");
  engine().world().awaken(cart);
  chime.transform().setParent(&cart.transform());
  frame();
  cart.transform().setPosition({30, 0, 0});
  frame();
  EXPECT_NEAR(chime.heardVolume(), 0, 1e-5) << "carried 40 units off";
  engine().world().destroy(*engine().world().find("Ears"));
  frame();
  EXPECT_FLOAT_EQ(chime.attenuation(), 1) << "no listener: heard as any source";
}

TEST_F(AudioTest, ABrokenClipIsReportedByName) {
  content.write("Resources/Music/MainMenu.wav", "not a wave file");
  writeScene("Scene_A", R"([{"name": "Music", "components": [{"type": "AudioSource", "clip": "Music/MainMenu"}]}])");
  try {
    engine().get<engine::SceneManager>().open("Scene_A");
    ADD_FAILURE() << "a broken clip was accepted";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("MainMenu.wav: not a RIFF WAVE file"), std::string::npos) << e.what();
  }
}

// The null platform has no device to open, so nothing is missing: no warning.
TEST_F(AudioTest, OnTheNullPlatformTheGamePlaysSilentlyWithoutAWarning) {
  EXPECT_FALSE(audio().hasDevice());
  for (const auto& line : engine().log().lines()) EXPECT_NE(line.level, engine::DevLog::Level::warning) << line.text;
  source().playOneShot(clip(0.1));
  EXPECT_EQ(audio().busyVoices(), 1);
  seconds(0.2);
  EXPECT_EQ(audio().busyVoices(), 0);
}

}  // namespace
