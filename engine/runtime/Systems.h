#pragma once
// The engine as game code sees it: one table of the systems the game may use, built once when
// the engine is created (createEngine) and unchanged for its life. Game code reaches them through
// Component::systems() and nothing else of the engine's service registry, so this header is the
// whole list of what the game depends on. Each entry's own header says what it offers.
namespace engine {

class World;
class SceneManager;
struct Time;
class Input;
class Physics;
class Audio;
class Ui;
class Animation;
class Resources;
class Files;
class DevLog;
class Random;
class Platform;
class Ads;
class Engine;

struct Systems {
  World& world;          // the scene graph: objects by name and tag, create, destroy (core/World.h)
  SceneManager& scenes;  // the active scene, loads by name (scene/SceneManager.h)
  Time& time;            // frame time, game time, target frame rate (core/Time.h)
  Input& input;          // keys, touches, mouse, axes (input/Input.h)
  Physics& physics;      // ray casts from points and the screen (physics/Physics.h)
  Audio& audio;          // clips and voices (audio/Audio.h)
  Ui& ui;                // the canvases and the pointer over them (ui/Ui.h)
  Animation& animation;  // the animators' frame step (anim/Animation.h)
  Resources& resources;  // content by path (scene/Resources.h)
  Files& files;          // the persistent data directory's files (platform/Files.h)
  DevLog& log;           // the development log (core/Log.h)
  Random& random;        // seeded draws (core/Random.h)
  Platform& platform;    // platform kind, data directory, screen (platform/Platform.h)
  Ads& ads;              // the advertising package (ads/Ads.h)

  // The table of an engine with every system installed; throws std::logic_error naming the first
  // one that is missing, so that a gap is a start-up error rather than a fault in play.
  static Systems of(Engine& engine);
};

}  // namespace engine
