/*
 * Turns a grid of look numbers into awake block objects, all made from one template. The template
 * is loaded once, the blocks are built, references are resolved, and only then does waking start.
 * A failure before that point discards the blocks built so far and passes the fault on.
 */
#include "engine/scene/PlaceBlocks.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Prefab.h"

namespace engine {
namespace {

std::shared_ptr<Prefab> blockPrefab(Resources* resources) {
  std::shared_ptr<Prefab> prefab = resources ? resources->load<Prefab>(blockTemplate) : nullptr;
  if (!prefab) throw ContentError(std::string("the blocks need the template '") + blockTemplate + "', and there is none");
  return prefab;
}

// One override per look, shared by all its blocks: no JSON is made per block.
std::vector<Json> lookOverrides(const BlockSection& section) {
  // Entry i belongs to legend[i], so both are read with the same look - 1.
  std::vector<Json> out;
  out.reserve(section.legend.size());
  for (const BlockLook& look : section.legend) out.push_back({{blockLookComponent, {{blockLookField, look.material}}}});
  return out;
}

void buildBlocks(ObjectBuilder& builder, const Prefab& prefab, const BlockSection& section) {
  const std::vector<Json> overrides = lookOverrides(section);
  // Declared outside the try so that the catch can tell which look was being built.
  size_t look = 0;
  try {
    for (int y = 0; y < section.height; ++y)
      for (int x = 0; x < section.width; ++x) {
        // Cells lie row by row: with width 4, x = 1 and y = 2 give index 9. Zero is an empty cell,
        // and look n means legend[n - 1].
        look = section.cells[static_cast<size_t>(y) * static_cast<size_t>(section.width) + static_cast<size_t>(x)];
        if (look == 0) continue;
        assert(look <= section.legend.size() && "a cell names a look past the legend");
        const Vec3 position(static_cast<float>(section.originX + x), static_cast<float>(section.originY + y), 0.0f);
        const BlockLook& kind = section.legend[look - 1];
        GameObject& block = builder.buildInstance(prefab, kind.name, position, overrides[look - 1]);
        if (block.layer() != kind.layer) block.setLayer(kind.layer);
      }
  } catch (const ContentError& e) {
    const BlockLook& faulty = section.legend[look - 1];
    throw ContentError("block look " + std::to_string(look) + " ('" + faulty.name + "', material '" + faulty.material +
                       "'): " + e.what());
  }
}

}  // namespace

void placeBlocks(World& world, const BlockSection& section) {
  Engine& engine = world.engine();
  Resources* resources = engine.find<Resources>();
  const std::shared_ptr<Prefab> prefab = blockPrefab(resources);
  ObjectBuilder builder(engine, resources, prefab->file());
  try {
    buildBlocks(builder, *prefab, section);
    builder.finish();
  } catch (...) {
    builder.discardAll();
    throw;
  }
  // A throw while waking is not undone here; SceneManager::wake then destroys the whole new scene.
  for (GameObject* block : builder.roots()) world.awaken(*block);
}

}  // namespace engine
