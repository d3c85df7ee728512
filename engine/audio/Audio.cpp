/*
 * Lends out a fixed pool of backend voices as handles and keeps spatial sources at the loudness
 * their distance calls for. A handle pairs a voice index with a generation that goes up whenever
 * the voice is released, so an old handle stops matching once its voice is reused. Calls that take
 * a handle check it with holds() first and have no effect on a stale one. Separately,
 * followMoves() turns the world's motion journal into followPose() calls on the sources concerned.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {

// backend_ is declared before voices_, so the pool can be sized from the member; the parameter has
// been moved from by then.
Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend, bool device)
    : engine_(engine),
      backend_(std::move(backend)),
      device_(device),
      voices_(static_cast<size_t>(backend_->voiceCount())),
      motionReader_(engine.world().motion().addReader()) {
  assert(!voices_.empty());
}

void Audio::join(AudioSource& source) { spatial_.push_back(&source); }

void Audio::leave(AudioSource& source) { std::erase(spatial_, &source); }

void Audio::followMoves() {
  const uint64_t listenerPoses = listener_ ? listener_->chainVersion() : 0;
  // Comparing the pointer too catches a listener that was swapped or removed, which its chain
  // version alone could miss.
  const bool listenerMoved = listener_ != heardFrom_ || listenerPoses != listenerPoses_;
  heardFrom_ = listener_;
  listenerPoses_ = listenerPoses;
  // Moved objects carry their children: every source under one may be elsewhere now.
  auto follow = [&](GameObject& root) {
    walk_.assign(1, &root);
    while (!walk_.empty()) {
      GameObject& o = *walk_.back();
      walk_.pop_back();
      for (const auto& component : o.components())
        if (auto* s = dynamic_cast<AudioSource*>(component.get()); s && s->isActiveAndEnabled()) s->followPose();
      for (Transform* child : o.transform().children()) walk_.push_back(&child->gameObject());
    }
  };
  const bool told = engine_.world().motion().read(motionReader_, follow);
  if (!told || listenerMoved) {
    // Following the pose may stop nothing, so the list cannot change under the walk.
    for (AudioSource* s : spatial_) s->followPose();
  }
}

bool Audio::holds(VoiceHandle h) const {
  return h.voice >= 0 && static_cast<size_t>(h.voice) < voices_.size() && voices_[static_cast<size_t>(h.voice)].busy &&
         voices_[static_cast<size_t>(h.voice)].generation == h.generation;
}

// Raising the generation as well as clearing busy makes the ended sound's handle stale before the
// voice is lent again.
void Audio::reclaim() {
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (v.busy && !backend_->isPlaying(static_cast<int>(i))) {
      v.busy = false;
      ++v.generation;
    }
  }
}

// With every voice busy, a loop started 5th and one-shots started 7th and 9th, the 7th is stolen:
// the loop is older but is kept while a one-shot remains. The constructor's assert of a non-empty
// pool is what keeps the victim index valid.
int Audio::freeVoice() {
  reclaim();
  int oldest = -1, oldestLooping = -1;
  for (size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    if (!v.busy) return static_cast<int>(i);
    int& best = v.loop ? oldestLooping : oldest;
    if (best < 0 || v.started < voices_[static_cast<size_t>(best)].started) best = static_cast<int>(i);
  }
  const int victim = oldest >= 0 ? oldest : oldestLooping;
  backend_->stop(victim);
  Voice& v = voices_[static_cast<size_t>(victim)];
  v.busy = false;
  ++v.generation;
  return victim;
}

VoiceHandle Audio::play(const std::shared_ptr<const AudioClip>& clip, float pitch, float volume, bool loop,
                        AudioGroup group) {
  assert(clip);
  log_.push({engine_.time().frameCount, clip->name(), pitch, volume, loop});
  const int i = freeVoice();
  Voice& v = voices_[static_cast<size_t>(i)];
  v.busy = true;
  v.loop = loop;
  v.started = ++starts_;
  // Group and volume must be set before gainOf() reads them for the backend's start, or the sound
  // would begin at the previous holder's gain.
  v.group = group;
  v.volume = volume;
  backend_->start(i, clip, pitch, gainOf(v), loop);
  return {i, v.generation};
}

void Audio::stop(VoiceHandle h) {
  if (!holds(h)) return;
  backend_->stop(h.voice);
  Voice& v = voices_[static_cast<size_t>(h.voice)];
  v.busy = false;
  ++v.generation;
}

// busy is cleared only by reclaim(), so a handle can still match after its clip has ended; the
// backend has the last word.
bool Audio::isPlaying(VoiceHandle h) const { return holds(h) && backend_->isPlaying(h.voice); }

void Audio::setPitch(VoiceHandle h, float pitch) {
  if (holds(h)) backend_->setPitch(h.voice, pitch);
}

void Audio::setVolume(VoiceHandle h, float volume) {
  if (!holds(h)) return;
  Voice& v = voices_[static_cast<size_t>(h.voice)];
  v.volume = volume;
  backend_->setGain(h.voice, gainOf(v));
}

void Audio::setGroupVolume(AudioGroup group, float volume) {
  // clamp would let NaN through, so non-finite values become 1 first; 1.5 also ends as 1, and -0.2
  // as 0.
  groupVolumes_[static_cast<size_t>(group)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].busy && voices_[i].group == group) backend_->setGain(static_cast<int>(i), gainOf(voices_[i]));
}

float Audio::heardVolume(VoiceHandle h) const { return holds(h) ? gainOf(voices_[static_cast<size_t>(h.voice)]) : 0.0f; }

int Audio::busyVoices() {
  reclaim();
  int busy = 0;
  for (const Voice& v : voices_) busy += v.busy;
  return busy;
}

}  // namespace engine
