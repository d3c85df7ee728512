/*
 * Owns the GL objects behind an indexed triangle mesh and a 2D texture: constructors create them
 * and destructors delete them, so the GL context must be current for both. Each upload() replaces
 * the whole contents and records their size in bytes. A mesh's draw() depends on the index width
 * its last upload() chose.
 */
#include "engine/render/gl/GlBuffers.h"

#include <cstddef>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {
namespace {

// Records the layout into the bound vertex array, reading from the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound first. The locations 0 to 3 must match the shaders'
// inputs. Normalised bytes reach the shader as fractions: a colour byte of 255 becomes 1.0.
void describeVertex() {
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, u)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, colour)));
}

}  // namespace

GpuMesh::GpuMesh() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers this binding, so upload() and draw() get the index buffer by
  // binding vao_ alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  describeVertex();
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &ebo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::upload(const std::vector<PackedVertex>& vertices, const std::vector<uint32_t>& indices, bool stream) {
  const GLenum usage = stream ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t vertexBytes = vertices.size() * sizeof(PackedVertex);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices.data(), usage);
  // 65535 vertices have 65534 as their highest index, which still fits 16 bits; one vertex more
  // switches to 32-bit indices.
  wideIndices_ = vertices.size() > 0xffff;
  size_t indexBytes;
  if (wideIndices_) {
    indexBytes = indices.size() * sizeof(uint32_t);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices.data(), usage);
  } else {
    narrow_.assign(indices.begin(), indices.end());
    indexBytes = narrow_.size() * sizeof(uint16_t);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), narrow_.data(), usage);
    if (!stream) narrow_ = {};
  }
  glBindVertexArray(0);
  indexCount_ = static_cast<uint32_t>(indices.size());
  bytes_ = vertexBytes + indexBytes;
}

// The range is given in indices, not bytes: first = 6 with 16-bit indices starts at byte 12.
// Returns the number of triangles drawn.
size_t GpuMesh::draw(uint32_t first, uint32_t count) const {
  if (count == 0) return 0;
  glBindVertexArray(vao_);
  const size_t width = wideIndices_ ? sizeof(uint32_t) : sizeof(uint16_t);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), wideIndices_ ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(first) * width));
  return count / 3;
}

GpuTexture::GpuTexture() { glGenTextures(1, &id_); }

GpuTexture::~GpuTexture() { glDeleteTextures(1, &id_); }

void GpuTexture::upload(const Texture& texture) {
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels().data());
  // No mipmaps are uploaded, so the minifying filter must be one that needs none; GL's default
  // would leave the texture incomplete.
  const GLint filter = texture.filter() == Texture::Filter::nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  bytes_ = static_cast<size_t>(texture.width()) * texture.height() * 4;
}

void GpuTexture::bind(int unit) const {
  // The unit is chosen first because GL keeps a separate texture binding for each one.
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace engine::gl
