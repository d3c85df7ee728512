#pragma once
// A linked shader program (internal to the OpenGL renderer).
#include <string>

#include "engine/core/Math.h"

namespace engine::gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Sources without a #version line: the right one for desktop GL 3.3 core or GLES 3 is put first.
  bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void use() const;
  int uniform(const char* name) const;

  void set(int location, const Mat4& m) const;
  void set(int location, const glm::mat3& m) const;
  void set(int location, const Vec4& v) const;
  void set(int location, const Vec3& v) const;
  void set(int location, float v) const;
  void set(int location, int v) const;

 private:
  unsigned id_ = 0;
};

}  // namespace engine::gl
