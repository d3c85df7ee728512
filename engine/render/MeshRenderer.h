#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class RenderScene;

// Where the render scene keeps a renderer: drawn on its own, or baked into a chunk of blocks.
// Owned by the render scene's bookkeeping; nothing else reads it.
struct RenderSlot {
  enum class State : uint8_t { none, single, batched };
  State state = State::none;
  bool onGrid = false;       // a unit cube centred on a whole-number cell, axis aligned
  bool opaqueCount = false;  // counted as an opaque cube in its cell
  uint8_t stillFrames = 0;   // frames without a move while drawn on its own
  uint8_t moves = 0;         // times it was seen moving while batched
  uint32_t index = 0;        // in the single list or the chunk's members
  uint32_t chunk = 0;
  int32_t cell[3] = {0, 0, 0};
  uint64_t transformVersion = 0;
};

// Draws a mesh with a material at its object's transform.
//
// Material semantics: the renderer draws with one material, shared with other renderers until
// material() is called; that first call replaces it with a copy of its own (an instance), so that
// changing it (painting one block) leaves the shared material and every other renderer alone.
// Changing a shared material changes every renderer that draws with it.
class MeshRenderer : public Component {
 public:
  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const Mesh> mesh);

  // The material it draws with (its instance once material() has made one).
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  // Draws with `material` from now on, shared; any instance of its own is dropped.
  void setSharedMaterial(std::shared_ptr<Material> material);
  // Assigning a material is the same as assigning it shared: no copy is made until material().
  void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }
  // This renderer's own material, copied from the shared one on the first call.
  const std::shared_ptr<Material>& material();
  bool hasMaterialInstance() const { return ownsMaterial_; }

  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<MeshRenderer>& b) {
    b.field("mesh", &MeshRenderer::mesh_).field("material", &MeshRenderer::material_);
  }

  // Internal to the render scene.
  RenderSlot& renderSlot() { return slot_; }
  const RenderSlot& renderSlot() const { return slot_; }

 private:
  void changed();

  // First: it fits in the tail of the component base, which keeps a block's renderer small.
  bool ownsMaterial_ = false;
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Material> material_;
  RenderScene* scene_ = nullptr;  // set while enabled on an active object
  RenderSlot slot_;
};

}  // namespace engine
