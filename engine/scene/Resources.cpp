/*
 * Finds assets by type and path, loads them through their type's loader and caches the results. A
 * loader may call back into the store, so the loads under way form a stack, used to catch cycles
 * and limit nesting. Only finished loads enter the cache; a missing file or failed load is tried
 * afresh on the next request.
 */
#include "engine/scene/Resources.h"

#include <algorithm>

#include "engine/core/ContentError.h"
#include "engine/platform/Files.h"

namespace engine {

std::vector<std::uint8_t> readContentFile(const std::filesystem::path& file) {
  auto bytes = readRegularFile(file.string(), maxContentFileBytes);
  if (!bytes) throw ContentError(bytes.error().message);
  return std::move(*bytes);
}

std::string readContentText(const std::filesystem::path& file) {
  auto text = readRegularText(file.string(), maxContentFileBytes);
  if (!text) throw ContentError(text.error().message);
  return std::move(*text);
}

const Resources::Kind& Resources::kind(std::type_index type) const {
  auto it = loaders_.find(type);
  if (it == loaders_.end()) throw ContentError(std::string("no loader installed for resource type ") + type.name());
  return it->second;
}

std::shared_ptr<Resource> Resources::loadResource(std::type_index type, std::string_view path) {
  auto key = std::make_pair(type, std::string(path));
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // Paths come from content files: keep them inside the resource folder.
  if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/') return nullptr;
  // The reference stays valid while nested loads run, as std::map does not move its entries.
  const Kind& k = kind(type);
  std::filesystem::path file = root_ / (std::string(path) + k.extension);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  if (const std::string cycle = inclusionCycle(type, path); !cycle.empty())
    throw ContentError(file.string() + ": includes itself: " + cycle);
  if (loading_.size() >= maxNestedLoads)
    throw ContentError(file.string() + ": loaded inside " + std::to_string(maxNestedLoads) + " other loads (" +
                       loading_.front().second + " -> ...): includes nest too deep");
  // Pushed after the cycle check, which would otherwise find this load itself. Both exits from the
  // loader pop it, or a later load of the path would look like a cycle.
  loading_.emplace_back(type, std::string(path));
  std::shared_ptr<Resource> r;
  try {
    r = k.load(Request{file, std::string(path), *this});
  } catch (...) {
    loading_.pop_back();
    throw;
  }
  loading_.pop_back();
  if (!r) throw ContentError(file.string() + ": could not be read");
  r->path_ = std::string(path);
  // "Prefabs/Block" gets the name "Block"; a path without a slash is its own name.
  const size_t slash = r->path_.rfind('/');
  r->name_ = slash == std::string::npos ? r->path_ : r->path_.substr(slash + 1);
  cache_.emplace(std::move(key), r);
  return r;
}

std::string Resources::inclusionCycle(std::type_index type, std::string_view path) const {
  // Type and path must both match, so a sprite and a template sharing a path form no cycle.
  auto at = std::find_if(loading_.begin(), loading_.end(), [&](const auto& l) { return l.first == type && l.second == path; });
  if (at == loading_.end()) return {};
  std::string chain;
  // Loads outside the cycle are left out: with S, A and B under way, asking for A gives "A -> B ->
  // A".
  for (; at != loading_.end(); ++at) chain += at->second + " -> ";
  return chain + std::string(path);
}

std::vector<std::string> Resources::listPaths(std::type_index type, std::string_view folder) const {
  const Kind& k = kind(type);
  std::vector<std::string> paths;
  std::error_code ec;
  const std::filesystem::path dir = root_ / std::string(folder);
  if (!std::filesystem::is_directory(dir, ec)) return paths;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    // Lexically: the content may be links to files elsewhere, which relative() would follow.
    const std::string rel = it->path().lexically_relative(root_).generic_string();
    // "Prefabs/Block.prefab.json" is listed as "Prefabs/Block", the form that load takes.
    if (rel.size() > k.extension.size() && rel.ends_with(k.extension)) paths.push_back(rel.substr(0, rel.size() - k.extension.size()));
  }
  // Directory order is unspecified, so sorting gives callers a stable order.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace engine
