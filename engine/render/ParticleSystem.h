#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderScene;

// Where the render scene keeps a particle system. Owned by the render scene's bookkeeping;
// nothing else reads it.
struct ParticleSlot {
  bool filed = false;     // known to the render scene
  bool stepping = false;  // on the list the animation step advances
  bool waiting = false;   // out of every view and emitting for ever: advanced once seen again
  bool wide = false;      // reaches beyond a cell: every view looks at it
  std::array<int32_t, 3> cell{0, 0, 0};
  double simulatedTo = 0;  // the scene's clock its particles are simulated to
  uint64_t seenStep = 0;   // the last step a view found it in
};

// Particles emitted from the object's position along its up axis, spread over a cone, living in
// world space, drawn as camera-facing squares. The frame's animation step advances them.
//
// Draws come from the system's own generator, seeded from `seed` (or the object's creation order),
// so particles never disturb the game's seeded random numbers.
//
// A system that emits for ever (looping and playing) looks the same whenever it is looked at:
// out of every camera's view it is not advanced, and when it comes into view its last lifetime
// is simulated at once. Its particles() are those of its last step until then.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
  };

  float rate = 10;        // particles per second while emitting
  int burst = 0;          // particles emitted at once by play()
  float lifetime = 1;     // seconds
  float speed = 1;        // units per second at emission
  float spread = 25;      // half angle of the emission cone, degrees
  float size = 0.1f;      // edge of a particle, world units
  float gravity = 0;      // multiple of 9.81 units/s^2 downward
  Colour colour;          // at birth
  std::optional<Colour> endColour;  // at death; unset: the birth colour fading out
  bool loop = true;       // emit until stopped; otherwise for `duration` seconds
  float duration = 1;
  bool playOnAwake = true;
  int maxParticles = 1000;
  int seed = 0;
  std::shared_ptr<Texture> texture;

  void play();
  // Stops emitting; the particles alive live out their lifetime.
  void stop();
  // Stops emitting and removes every particle.
  void clear();
  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }

  // One animation step: emission, motion, ageing.
  void advance(float dt);
  // `gap` seconds passed unseen: simulates what of them can still be seen, the last lifetime,
  // in steps of `step`.
  void catchUp(float gap, float step);
  // Emits for ever: whenever it is looked at, it looks the same.
  bool emitsForEver() const { return loop && playing_; }
  // How far from the emitter its particles may get.
  float reach() const;
  const std::vector<Particle>& particles() const { return particles_; }
  Colour colourAt(const Particle& p) const;

  // Internal to the render scene.
  ParticleSlot& particleSlot() { return slot_; }

  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<ParticleSystem>& b) {
    b.field("rate", &ParticleSystem::rate)
        .field("burst", &ParticleSystem::burst)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("spread", &ParticleSystem::spread)
        .field("size", &ParticleSystem::size)
        .field("gravity", &ParticleSystem::gravity)
        .field("colour", &ParticleSystem::colour)
        .field("endColour", &ParticleSystem::endColour)
        .field("loop", &ParticleSystem::loop)
        .field("duration", &ParticleSystem::duration)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("seed", &ParticleSystem::seed)
        .field("texture", &ParticleSystem::texture);
    b.op("Play", &ParticleSystem::play).op("Stop", &ParticleSystem::stop);
  }

 private:
  float random01();
  void emit(int count);

  bool playing_ = false;
  float elapsed_ = 0;   // seconds since play()
  float owed_ = 0;      // fractional particles carried to the next step
  uint32_t state_ = 0;  // generator state; 0 until first seeded
  std::vector<Particle> particles_;
  RenderScene* scene_ = nullptr;
  ParticleSlot slot_;
};

}  // namespace engine
