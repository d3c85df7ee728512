#include "game/worldplay/GeneratedWorldPlay.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"
#include "game/save/Data_Management.h"
#include "game/worldplay/World_Features.h"

namespace game {

namespace {

constexpr int chunkSize = world::chunkSize;

world::CellPos boxCell(const worldgen::WorldObject& box) { return {box.x, box.y}; }

// The legend index (from 1) of a look, added to the legend when new (a block placed of a kind
// the world was not made with).
std::uint16_t lookIndex(std::vector<engine::BlockLook>& legend, const engine::BlockLook& look) {
  auto it = std::find(legend.begin(), legend.end(), look);
  if (it == legend.end()) it = legend.insert(legend.end(), look);
  return static_cast<std::uint16_t>(it - legend.begin() + 1);
}

// Lays the kept chunks over the generated cells; cells past the world's edge stay as they are.
// The kept cells name looks of the edits' legend, which need not be the section's in its order.
void applyEdits(engine::BlockSection& section, const world::WorldEdits& edits) {
  std::vector<std::uint16_t> inSection{0};
  for (const engine::BlockLook& look : edits.legend) inSection.push_back(lookIndex(section.legend, look));
  for (const auto& [chunk, cells] : edits.chunks)
    for (int y = 0; y < chunkSize; ++y)
      for (int x = 0; x < chunkSize; ++x) {
        const int cx = chunk.x * chunkSize + x - section.originX, cy = chunk.y * chunkSize + y - section.originY;
        if (cx < 0 || cy < 0 || cx >= section.width || cy >= section.height) continue;
        section.cells[static_cast<size_t>(cy) * static_cast<size_t>(section.width) + static_cast<size_t>(cx)] =
            inSection.at(cells[static_cast<size_t>(y * chunkSize + x)]);
      }
}

// The look of a cell of the grid; none for air.
std::optional<engine::BlockLook> lookOf(const engine::CellGrid& grid, int x, int y) {
  const engine::CellId id = grid.at(x, y);
  if (id == engine::air) return std::nullopt;
  const engine::CellType& type = grid.type(id);
  return engine::BlockLook{type.name, type.material, type.layer};
}

// The look the seed gives a cell of `generated`; none for air and past its edge.
std::optional<engine::BlockLook> generatedLook(const engine::BlockSection& generated, int x, int y) {
  const int gx = x - generated.originX, gy = y - generated.originY;
  if (gx < 0 || gy < 0 || gx >= generated.width || gy >= generated.height) return std::nullopt;
  const std::uint16_t cell = generated.cells[static_cast<size_t>(gy) * static_cast<size_t>(generated.width) + static_cast<size_t>(gx)];
  if (cell == 0) return std::nullopt;
  return generated.legend[cell - 1u];
}

}  // namespace

void GeneratedWorldPlay::onCreate() {
  if (auto* cells = engine().find<engine::Cells>()) cells->addListener(*this);
  systems().scenes.setBlockSupply([this](const std::string& scene) { return blocksFor(scene); });
  if (Data_Management* data = mirror()) data->worldKeeping = this;
}

void GeneratedWorldPlay::onDestroy() {
  if (auto* cells = engine().find<engine::Cells>()) cells->removeListener(*this);
  systems().scenes.setBlockSupply(nullptr);
  if (Data_Management* data = mirror(); data && data->worldKeeping == this) data->worldKeeping = nullptr;
}

GeneratedWorldPlay* GeneratedWorldPlay::find(const engine::Systems& systems) {
  engine::GameObject* hub = systems.world.find(frame::names::universalObject);
  return hub ? hub->getComponent<GeneratedWorldPlay>() : nullptr;
}

Data_Management* GeneratedWorldPlay::mirror() const {
  auto* data = gameObject().getComponent<Data_Management>();
  return data;
}

std::optional<engine::BlockSection> GeneratedWorldPlay::blocksFor(const std::string& scene) {
  objects_.clear();
  changed_.clear();
  entersGenerated_ = false;
  Data_Management* data = scene == frame::names::worldScene ? mirror() : nullptr;
  if (!data) return std::nullopt;
  data->enteredWorld = world::worldToEnter(data->worldChoice);
  data->generatedSpawn.reset();
  const world::WorldChoice& entered = data->enteredWorld;
  if (entered.kind != world::WorldChoice::Kind::generated) return std::nullopt;
  entersGenerated_ = true;
  worldgen::GeneratedWorld made = worldgen::generateWorld(entered.seed, entered.size);
  objects_ = std::move(made.objects);
  data->generatedSpawn = engine::Vec3(made.spawn.x, made.spawn.y, 0);
  if (data->worldEdits && data->worldEdits->world == world::GeneratedWorld{entered.seed, entered.size})
    applyEdits(made.blocks, *data->worldEdits);
  return std::move(made.blocks);
}

bool GeneratedWorldPlay::emptied(const worldgen::WorldObject& box) const {
  const Data_Management* data = mirror();
  return data && data->worldEdits && data->worldEdits->emptiedLootBoxes.contains(boxCell(box));
}

// The next world scene's enters as the one before leaves: only the one entered last counts.
void GeneratedWorldPlay::featuresLeft(const World_Features& features) {
  if (features_ == &features) features_ = nullptr;
}

void GeneratedWorldPlay::gridJoined(engine::BlockGrid& grid) {
  if (entersGenerated_) grid_ = &grid;
}

void GeneratedWorldPlay::gridLeft(engine::BlockGrid& grid) {
  if (grid_ == &grid) grid_ = nullptr;
}

void GeneratedWorldPlay::cellChanged(engine::BlockGrid& grid, int x, int y) {
  if (&grid == grid_) changed_.insert({engine::floorDiv(x, chunkSize), engine::floorDiv(y, chunkSize)});
}

// A chunk that came back to its generated cells is no edit any more. Cells are compared by look,
// since the edits' legend grows with the kinds placed and need not be the generator's.
void GeneratedWorldPlay::takeChunk(world::WorldEdits& edits, world::ChunkPos chunk) const {
  if (!edits.world.holds(chunk)) return;
  const engine::BlockSection generated = worldgen::generateChunk(edits.world.seed, edits.world.size, chunk.x, chunk.y);
  world::ChunkCells cells{};
  bool differs = false;
  for (int y = 0; y < chunkSize; ++y)
    for (int x = 0; x < chunkSize; ++x) {
      const int wx = chunk.x * chunkSize + x, wy = chunk.y * chunkSize + y;
      const std::optional<engine::BlockLook> look = lookOf(grid_->cells(), wx, wy);
      cells[static_cast<size_t>(y * chunkSize + x)] = look ? lookIndex(edits.legend, *look) : 0;
      differs = differs || look != generatedLook(generated, wx, wy);
    }
  if (differs) edits.chunks[chunk] = cells;
  else edits.chunks.erase(chunk);
}

void GeneratedWorldPlay::takeEmptiedBoxes(world::WorldEdits& edits) const {
  if (features_) features_->addEmptiedBoxes(edits.emptiedLootBoxes);
}

Result<void, SaveFileError> GeneratedWorldPlay::keepWorld(std::uint64_t saveDigest) {
  Data_Management* data = mirror();
  if (!entersGenerated_ || !grid_ || !data) return {};
  const world::WorldChoice& entered = data->enteredWorld;
  const world::GeneratedWorld here{entered.seed, entered.size};
  world::WorldEdits edits = data->worldEdits && data->worldEdits->world == here
                                ? *data->worldEdits
                                : world::WorldEdits{here, worldgen::legend(), {}, {}};
  for (const world::ChunkPos& chunk : changed_) takeChunk(edits, chunk);
  takeEmptiedBoxes(edits);
  if (auto saved = data->WorldFolder().save(edits, changed_, saveDigest); !saved)
    return engine::Failure{SaveFileError{SaveFileError::Kind::io, saved.error().message, std::nullopt}};
  data->worldEdits = std::move(edits);
  changed_.clear();
  return {};
}

}  // namespace game
