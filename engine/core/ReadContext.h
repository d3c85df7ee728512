#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/ContentError.h"

namespace engine {

class GameObject;

// Where resource references in files are loaded from (the scene module's resource store).
class ResourceSource {
 public:
  virtual ~ResourceSource() = default;
  // The resource of that type at `path`, or null when there is none.
  virtual std::shared_ptr<void> loadAny(std::type_index type, std::string_view path) = 0;
};

// State of reading one file into objects: where we are (for messages), how to reach resources,
// and the object references to resolve once every object of the file exists.
class ReadContext {
 public:
  ReadContext(std::string file, ResourceSource* resources) : file_(std::move(file)), resources_(resources) {}

  const std::string& file() const { return file_; }
  ResourceSource* resources() const { return resources_; }

  // The object and key being read, for messages.
  std::string object;
  std::string key;

  [[noreturn]] void fail(const std::string& problem) const;
  std::string where() const;

  // Object references are paths of names, resolved after the whole file is built.
  using Resolver = std::function<GameObject*(std::string_view path)>;
  void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }
  void defer(std::function<void()> fixup);
  GameObject* resolve(std::string_view path) const;
  void runDeferred();

 private:
  struct Fixup {
    std::string object, key;
    std::function<void()> run;
  };
  std::string file_;
  ResourceSource* resources_;
  Resolver resolver_;
  std::vector<Fixup> deferred_;
};

}  // namespace engine
