#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ReadContext.h"

namespace engine {

// The most the game reads of one content file: far past the largest world it plays (a million
// blocks take a few hundred MB), and a bound on what a file that is not content can cost.
inline constexpr std::size_t maxContentFileBytes = std::size_t{1} << 30;

// A content file read whole as the files service reads (platform/Files.h: a regular file only,
// never waiting on a FIFO or a device, within maxContentFileBytes); ContentError naming the file
// and the reason otherwise.
std::vector<std::uint8_t> readContentFile(const std::filesystem::path& file);
std::string readContentText(const std::filesystem::path& file);

// Base of every loadable asset: its name (the file name without extension) and path.
class Resource {
 public:
  virtual ~Resource() = default;
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }

 private:
  friend class Resources;
  std::string name_, path_;
};

// Assets by path under content/Resources. A path names a file without its extension; each kind
// of asset has its own extension (".png" sprites, ".wav" clips, ".prefab.json" templates, ...),
// so a sprite and a template may share a path. Loaded once and shared.
class Resources : public Service, public ResourceSource {
 public:
  struct Request {
    std::filesystem::path file;
    std::string path;
    Resources& resources;
  };
  template <class R>
  using Loader = std::function<std::shared_ptr<R>(const Request&)>;

  explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

  template <class R>
  void addLoader(std::string extension, Loader<R> loader) {
    static_assert(std::is_base_of_v<Resource, R>);
    loaders_[typeid(R)] = {std::move(extension), [loader](const Request& r) -> std::shared_ptr<Resource> { return loader(r); }};
  }

  // The asset at `path`, or null when there is no such file. A file that exists but cannot be
  // read throws ContentError naming it.
  template <class R>
  std::shared_ptr<R> load(std::string_view path) {
    return std::static_pointer_cast<R>(loadResource(typeid(R), path));
  }
  // Every asset of the kind under `folder` (and its subfolders), sorted by path.
  template <class R>
  std::vector<std::shared_ptr<R>> loadAll(std::string_view folder) {
    std::vector<std::shared_ptr<R>> out;
    for (const std::string& path : listPaths(typeid(R), folder))
      if (auto r = load<R>(path)) out.push_back(std::move(r));
    return out;
  }

  std::shared_ptr<void> loadAny(std::type_index type, std::string_view path) override { return loadResource(type, path); }
  std::vector<std::string> listPaths(std::type_index type, std::string_view folder) const;

  // A loader may load other assets (a template checks the templates it includes by loading
  // them): while the asset at `path` is itself being loaded, the chain of loads from it back to
  // it ("Prefabs/A -> Prefabs/B -> Prefabs/A"), else "". Loading it again then is a ContentError.
  std::string inclusionCycle(std::type_index type, std::string_view path) const;
  // Loads inside loads go at most this deep: includes are few, and each costs stack.
  static constexpr size_t maxNestedLoads = 32;

 private:
  struct Kind {
    std::string extension;
    std::function<std::shared_ptr<Resource>(const Request&)> load;
  };
  std::shared_ptr<Resource> loadResource(std::type_index type, std::string_view path);
  const Kind& kind(std::type_index type) const;

  std::filesystem::path root_;
  std::map<std::type_index, Kind> loaders_;
  std::vector<std::pair<std::type_index, std::string>> loading_;  // loads under way, outermost first
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>, std::less<>> cache_;
};

}  // namespace engine
