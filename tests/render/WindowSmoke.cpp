// Opens a real window, draws a small world with the OpenGL renderer for a few frames and checks
// that the screenshot is a picture: the size of the screen, with many colours, and the world's
// blocks where the camera sees them. With --check FILE it only checks that FILE (a screenshot the
// game took under a script) is a picture; with --moved BEFORE AFTER SHARE that at least SHARE
// (0..1) of the pixels changed between two such screenshots. Exit status 0 when it is, 1 when not.
#include <cstdlib>
#include <iostream>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platforms/DesktopPlatform.h"
#include "engine/platforms/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Frame.h"
#include "engine/runtime/Startup.h"

namespace {

using namespace engine;

int fail(const std::string& why) {
  std::cerr << "window smoke: " << why << "\n";
  return 1;
}

GameObject& object(Engine& e, const char* name, const Vec3& at) {
  GameObject& o = e.world().create(name);
  o.transform().setPosition(at);
  return o;
}

void renderer(GameObject& o, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material) {
  auto& r = o.addComponent<MeshRenderer>();
  r.setMesh(std::move(mesh));
  r.setSharedMaterial(std::move(material));
}

std::shared_ptr<Material> blockMaterial(Engine& e, const char* texture) {
  return std::make_shared<Material>(Colour{}, e.get<Resources>().load<Texture>(std::string("Textures/Blocks/") + texture));
}

size_t buildWorld(Engine& e) {
  GameObject& cam = object(e, "Main Camera", {0, 3, -10});
  cam.setTag("MainCamera");
  cam.transform().setRotation(eulerDegrees({14.63f, 0, 0}));
  auto& c = cam.addComponent<Camera>();
  c.orthographic = true;
  c.orthographicSize = 3.6f;
  c.clearColour = {0.45f, 0.7f, 0.95f, 1};
  GameObject& sun = object(e, "Sun", {0, 0, 0});
  sun.transform().setRotation(eulerDegrees({50, -30, 0}));
  sun.addComponent<Light>();

  const auto cube = builtinMesh("cube");
  auto grass = blockMaterial(e, "Grass Block"), dirt = blockMaterial(e, "Dirt"), stone = blockMaterial(e, "Stone Block");
  size_t blocks = 0;
  for (int y = -6; y <= 0; ++y)
    for (int x = -12; x <= 12; ++x, ++blocks) renderer(object(e, "Block", {float(x), float(y), 0}), cube, y == 0 ? grass : y > -3 ? dirt : stone);

  // A character of boxes with a sword, drawn on its own, and one painted block.
  GameObject& body = object(e, "Character", {0, 1.5f, 0});
  auto shirt = std::make_shared<Material>(Colour{0.8f, 0.2f, 0.2f, 1});
  renderer(body, cube, shirt);
  body.transform().setLocalScale({0.6f, 1, 0.4f});
  GameObject& sword = object(e, "Sword", {0.6f, 1.5f, -0.3f});
  renderer(sword, meshFromBoxes({{{0, 0.4f, 0}, {0.1f, 0.8f, 0.1f}, {0.8f, 0.8f, 0.85f, 1}},
                                 {{0, 0, 0}, {0.35f, 0.08f, 0.1f}, {0.4f, 0.25f, 0.1f, 1}}}),
           std::make_shared<Material>());
  GameObject& sparks = object(e, "Sparks", {-2, 1, -0.6f});
  auto& p = sparks.addComponent<ParticleSystem>();
  p.rate = 60;
  p.size = 0.15f;
  p.speed = 1.5f;
  p.colour = {1, 0.8f, 0.2f, 1};
  for (GameObject* o : {&cam, &sun, &body, &sword, &sparks}) e.world().awaken(*o);
  e.world().forEachObject([&](GameObject& o) {
    if (!o.awake()) e.world().awaken(o);
  });
  MeshRenderer* painted = e.world().find("Block")->getComponent<MeshRenderer>();
  painted->material()->setColour({0.5f, 0.5f, 0.5f, 1});
  return blocks;
}

}  // namespace

// Many colours, not one flat fill (a frame that drew nothing, or only cleared).
int checkPicture(const std::filesystem::path& file, Image& shot) {
  std::string error;
  if (!readPng(file, shot, error)) return fail(error);
  std::set<uint32_t> colours;
  for (size_t i = 0; i < shot.rgba.size(); i += 4) colours.insert(shot.rgba[i] | shot.rgba[i + 1] << 8 | shot.rgba[i + 2] << 16);
  std::cout << file.string() << ": " << shot.width << "x" << shot.height << " with " << colours.size() << " colours\n";
  if (colours.size() < 32) return fail("the screenshot is nearly one flat colour");
  return 0;
}

// The share of pixels that differ clearly between two screenshots of one size: a picture that
// follows the game changes from the loading screen to the world, and as the character walks.
int checkMoved(const std::filesystem::path& before, const std::filesystem::path& after, double minShare) {
  Image a, b;
  if (checkPicture(before, a) != 0 || checkPicture(after, b) != 0) return 1;
  if (a.width != b.width || a.height != b.height) return fail("the screenshots differ in size");
  size_t changed = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    int difference = 0;
    for (size_t c = 0; c < 3; ++c) difference += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
    changed += difference > 24;
  }
  const double share = double(changed) / double(a.rgba.size() / 4);
  std::cout << before.string() << " -> " << after.string() << ": " << share * 100 << "% of the pixels changed\n";
  if (share < minShare) return fail("the picture did not follow the game: under " + std::to_string(minShare * 100) + "% changed");
  return 0;
}

int main(int argc, char** argv) {
  Image shot;
  if (argc == 3 && std::string(argv[1]) == "--check") return checkPicture(argv[2], shot);
  if (argc == 5 && std::string(argv[1]) == "--moved") return checkMoved(argv[2], argv[3], std::atof(argv[4]));
  if (argc != 2) {
    std::cerr << "usage: render_window_smoke SCREENSHOT.png | --check SCREENSHOT.png | --moved BEFORE.png AFTER.png SHARE\n";
    return 2;
  }
  EngineOptions options;
  options.contentDirectory = BLOCKSIDE_CONTENT_DIR;
  options.dataDirectory = std::filesystem::temp_directory_path();
  options.capFrameRate = false;
  std::string error;
  // As the game starts: the desktop platform's window, its OpenGL renderer and every other service.
  auto engine = createEngine(options, createDesktopPlatform(), error);
  if (!engine) return fail(error);
  auto& platform = engine->get<PlatformBackend>();
  auto& gl = engine->get<Renderer>();
  std::cout << engine->get<Window>().describe() << "\n";

  const size_t blocks = buildWorld(*engine);
  for (int i = 0; i < 10; ++i) {
    platform.pollEvents();
    runFrame(*engine, 1.0f / 60);
    platform.present();
  }
  const RenderStats stats = gl.stats();
  std::cout << "draw calls " << stats.drawCalls << ", triangles " << stats.triangles << ", chunks in view "
            << stats.visibleChunks << ", single renderers " << stats.singleRenderers << ", batched " << stats.batchedRenderers
            << "\n";
  if (stats.drawCalls == 0 || stats.drawCalls >= blocks / 4) return fail("draw calls not batched: " + std::to_string(stats.drawCalls));

  if (!gl.screenshot(argv[1], error)) return fail(error);
  if (checkPicture(argv[1], shot) != 0) return 1;
  const Vec2 screen = engine->get<Platform>().screenSize();
  if (shot.width != int(screen.x) || shot.height != int(screen.y)) return fail("the screenshot is not the screen's size");
  // The top rows show the sky (the clear colour); the middle of the screen shows blocks.
  auto at = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * shot.width + x) * 4;
    return Vec3(shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]) / 255.0f;
  };
  if (glm::length(at(shot.width / 2, 2) - Vec3(0.45f, 0.7f, 0.95f)) > 0.05f) return fail("no sky at the top");
  if (glm::length(at(shot.width / 2, shot.height * 3 / 4) - Vec3(0.45f, 0.7f, 0.95f)) < 0.05f) return fail("no blocks below");
  return 0;
}
