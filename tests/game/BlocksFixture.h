#pragma once
// The world's block building, reached as a player reaches it (taps through click-world, the block
// window's buttons) and, to lay out a case, by equipping items, adding blocks or dropping pick-ups
// straight from the world's own templates.
#include <cmath>
#include <string>

#include "engine/cells/Cells.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/BlockBatches.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "InventoryFixture.h"

namespace testing_support {

class BlocksFixture : public InventoryFixture {
 protected:
  // Into the world with the character standing at x (saved there; it falls to the ground).
  void standAt(float x, float y = 30) {
    game::PlayerData save = named();
    save.playerPosX = x;
    save.playerPosY = y;
    enterWorld(save);
    run("seconds 1.5\nexpect /character/grounded true\nclear-log");
  }
  engine::GameObject& character() { return *engine().world().find("Character"); }
  engine::Vec3 characterAt() { return character().transform().position(); }

  // Taps (clicks) the world point, two frames as a player's click.
  void tap(float x, float y) { run("click-world " + std::to_string(x) + " " + std::to_string(y) + " 0"); }
  nlohmann::json blocks() { return dump()["blocks"]; }
  std::string mode() { return blocks()["mode"]; }
  nlohmann::json selected() { return blocks()["selected"]; }
  static nlohmann::json at(float x, float y) { return nlohmann::json::array({x, y, 0}); }

  // The equipment place `place` holds `amount` of item `id` (0: nothing).
  void equip(game::Inventory_Item& place, int id, int amount = 1) {
    place.makeEmpty();
    if (id == 0) return;
    place.copyItemFrom(*database().byId(id));
    place.slotAmount = amount;
  }
  void equipBlocks(int id, int amount) { equip(inventory().currentBlockItem, id, amount); }

  // The world's block grid, where its blocks are cells.
  engine::BlockGrid* grid() {
    auto* cells = engine().find<engine::Cells>();
    return cells ? cells->activeGrid() : nullptr;
  }
  // The live block (layer 8) centred at (x, y), or null: an object placed there this frame, else
  // the object the grid gives for its cell, as a ray or find would.
  engine::GameObject* blockAt(float x, float y) {
    engine::GameObject* found = nullptr;
    engine().world().forEachObject([&](engine::GameObject& o) {
      const engine::Vec3 p = o.transform().position();
      if (o.layer() == 8 && !o.isDestroyed() && std::abs(p.x - x) < 1e-3f && std::abs(p.y - y) < 1e-3f) found = &o;
    });
    if (found || !grid()) return found;
    engine::GameObject* cell = grid()->objectAt(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    return cell && cell->layer() == 8 && !cell->isDestroyed() ? cell : nullptr;
  }
  // A block of the world's template, named after an item, where the case wants one.
  engine::GameObject& addBlock(const std::string& name, engine::Vec3 position) {
    auto prefab = engine().get<engine::Resources>().load<engine::Prefab>("Prefabs/Block_Instantiatable");
    engine::GameObject& o = engine::instantiate(engine(), *prefab, position, engine::Quat(1, 0, 0, 0));
    o.setName(name);
    o.getComponent<engine::MeshRenderer>()->setMaterial(engine().get<engine::Resources>().load<engine::Material>(name));
    return o;
  }
  // What the block at (x, y) is painted: its renderer's colour.
  engine::Colour colourAt(float x, float y) {
    engine::GameObject* b = blockAt(x, y);
    if (!b) return {-1, -1, -1, -1};
    return b->getComponent<engine::MeshRenderer>()->sharedMaterial()->colour();
  }
  bool interactable(const std::string& button) {
    engine::GameObject* o = engine().world().find(button);
    return o && o->getComponent<engine::Button>()->interactable();
  }
  // A block's collider is at the point.
  bool solidAt(float x, float y) {
    auto hit = engine().get<engine::Physics>().raycast(engine::Vec3(x, y, -2), engine::Vec3(0, 0, 1), 2.0f,
                                                       engine::layerBit(8));
    return hit && std::abs(hit->object->transform().position().x - x) < 0.5f &&
           std::abs(hit->object->transform().position().y - y) < 0.5f;
  }
  // A block's cube is baked into the world's mesh at the point: a block object among the
  // batches' members, or a grid cell's face toward the camera (centred on (x, y, -0.5)).
  bool meshAt(float x, float y) {
    engine::BlockBatches& batches = engine().get<engine::RenderScene>().batches();
    for (size_t i = 0; i < batches.chunkCount(); ++i) {
      engine::Chunk& chunk = batches.chunk(static_cast<uint32_t>(i));
      for (engine::MeshRenderer* r : chunk.members) {
        const engine::Vec3 p = r->transform().position();
        if (r->gameObject().layer() == 8 && std::abs(p.x - x) < 1e-3f && std::abs(p.y - y) < 1e-3f) return true;
      }
      if (chunk.grids.empty()) continue;
      batches.refresh(chunk);
      for (size_t v = 0; v + 3 < chunk.vertices.size(); v += 4) {
        engine::Vec3 centre(0);
        for (size_t k = 0; k < 4; ++k) centre += engine::Vec3(chunk.vertices[v + k].x, chunk.vertices[v + k].y, chunk.vertices[v + k].z);
        centre /= 4.0f;
        if (std::abs(centre.x - x) < 1e-3f && std::abs(centre.y - y) < 1e-3f && std::abs(centre.z + 0.5f) < 1e-3f) return true;
      }
    }
    return false;
  }
  bool barShown() {
    engine::GameObject* bar = engine().world().find("UI_ProgressBar_BG");
    return bar && bar->activeInHierarchy();
  }
  int cues(const std::string& cue) { return logged("cues", "cue", cue); }
  int sounds(const std::string& sound) { return logged("sounds", "name", sound); }
};

}  // namespace testing_support
