#include "engine/scene/ObjectBuilder.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/scene/Prefab.h"

namespace engine {
namespace {

const char* const plainKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
const char* const instanceKeys[] = {"prefab", "name", "tag", "layer", "active", "position", "rotation", "scale", "set", "children"};

template <size_t N>
bool known(const char* const (&keys)[N], const std::string& key) {
  return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

}  // namespace

ObjectBuilder::ObjectBuilder(Engine& engine, Resources* resources, std::string file, int depth)
    : engine_(engine), resources_(resources), ctx_(std::move(file), resources), depth_(depth) {
  ctx_.setResolver([this](std::string_view path) { return resolvePath(path); });
}

GameObject& ObjectBuilder::build(const Json& desc, Transform* parent) {
  if (!desc.is_object()) ctx_.fail("an object description must be a JSON object");
  const bool instance = desc.contains("prefab");
  GameObject& object = instance ? buildInstance(desc, parent, "", depth_) : buildPlain(desc, parent, "", depth_);
  if (!parent) roots_.push_back(&object);
  return object;
}

// Checked before going one level deeper, so that the recursion itself stays bounded.
void ObjectBuilder::checkDepth(const std::string& path, int depth) {
  if (depth < maxNesting) return;
  // The path of so deep an object is itself hundreds of names long: its ends say enough.
  const size_t first = path.find('/'), last = path.rfind('/');
  ctx_.object = first == std::string::npos ? path : path.substr(0, first) + "/.../" + path.substr(last + 1);
  ctx_.key = "children";
  ctx_.fail("objects nest more than " + std::to_string(maxNesting) + " deep");
}

GameObject& ObjectBuilder::buildPlain(const Json& desc, Transform* parent, const std::string& path, int depth) {
  checkDepth(path, depth);
  if (!desc.is_object()) ctx_.fail("an object description must be a JSON object");
  if (!desc.contains("name") || !desc["name"].is_string()) ctx_.fail("object without a \"name\" string");
  ctx_.object = path.empty() ? desc["name"].get<std::string>() : path + "/" + desc["name"].get<std::string>();
  const std::string here = ctx_.object;
  for (auto& [key, value] : desc.items())
    if (!known(plainKeys, key)) {
      ctx_.key = key;
      ctx_.fail("unknown key");
    }
  GameObject& object = engine_.world().create(desc["name"].get<std::string>(), parent);
  built_.push_back(object.ref());
  applyObjectKeys(object, desc);
  if (desc.contains("components")) addComponents(object, desc["components"]);
  if (desc.contains("children")) buildChildren(desc["children"], object, here, depth);
  ctx_.object = here;
  return object;
}

std::shared_ptr<Prefab> ObjectBuilder::loadTemplate(const Json& desc) {
  if (!desc["prefab"].is_string()) ctx_.fail("expected a template path");
  const std::string prefabPath = desc["prefab"].get<std::string>();
  if (!resources_) ctx_.fail("no template '" + prefabPath + "'");
  // A template being loaded is being checked, by building it: it has come back to itself.
  if (const std::string cycle = resources_->inclusionCycle(typeid(Prefab), prefabPath); !cycle.empty())
    ctx_.fail("the template includes itself: " + cycle);
  std::shared_ptr<Prefab> prefab = resources_->load<Prefab>(prefabPath);
  if (!prefab) ctx_.fail("no template '" + prefabPath + "'");
  return prefab;
}

GameObject& ObjectBuilder::buildInstance(const Json& desc, Transform* parent, const std::string& path, int depth) {
  checkDepth(path, depth);
  ctx_.object = path.empty() ? std::string("(instance)") : path + "/(instance)";
  ctx_.key = "prefab";
  for (auto& [key, value] : desc.items())
    if (!known(instanceKeys, key)) {
      ctx_.key = key;
      ctx_.fail("unknown key");
    }
  std::shared_ptr<Prefab> prefab = loadTemplate(desc);

  // The template's own references resolve inside the template.
  ObjectBuilder inner(engine_, resources_, prefab->file(), depth);
  GameObject& object = inner.build(prefab->description(), parent);
  inner.finish();
  built_.insert(built_.end(), inner.built_.begin(), inner.built_.end());

  if (desc.contains("name")) {
    ctx_.key = "name";
    std::string name;
    readField(desc["name"], name, ctx_);
    object.setName(std::move(name));
  }
  ctx_.object = path.empty() ? object.name() : path + "/" + object.name();
  const std::string here = ctx_.object;
  applyObjectKeys(object, desc);
  if (desc.contains("set")) applyOverrides(object, desc["set"]);
  if (desc.contains("children")) buildChildren(desc["children"], object, here, depth);
  ctx_.object = here;
  return object;
}

GameObject& ObjectBuilder::buildInstance(const Prefab& prefab, std::string name, const Vec3& position, const Json& set) {
  ObjectBuilder inner(engine_, resources_, prefab.file(), depth_);
  GameObject& object = inner.build(prefab.description());
  inner.finish();
  built_.insert(built_.end(), inner.built_.begin(), inner.built_.end());
  ctx_.object = name;
  object.setName(std::move(name));
  object.transform().setLocalPosition(position);
  applyOverrides(object, set);
  ctx_.object.clear();
  ctx_.key.clear();
  roots_.push_back(&object);
  return object;
}

void ObjectBuilder::buildChildren(const Json& children, GameObject& parent, const std::string& path, int depth) {
  ctx_.key = "children";
  if (!children.is_array()) ctx_.fail("expected an array of objects");
  for (const Json& child : children) {
    if (child.is_object() && child.contains("prefab")) buildInstance(child, &parent.transform(), path, depth + 1);
    else buildPlain(child, &parent.transform(), path, depth + 1);
  }
}

void ObjectBuilder::applyObjectKeys(GameObject& object, const Json& desc) {
  auto read = [&](const char* key, auto& value) {
    if (!desc.contains(key)) return false;
    ctx_.key = key;
    readField(desc[key], value, ctx_);
    return true;
  };
  std::string tag;
  if (read("tag", tag)) object.setTag(tag);
  int layer = 0;
  if (read("layer", layer)) {
    if (layer < 0 || layer > 31) ctx_.fail("layers run from 0 to 31");
    object.setLayer(layer);
  }
  Vec3 v;
  if (read("position", v)) object.transform().setLocalPosition(v);
  if (read("scale", v)) object.transform().setLocalScale(v);
  Quat q;
  if (read("rotation", q)) object.transform().setLocalRotation(q);
  bool active = true;
  if (read("active", active)) object.setActive(active);
  ctx_.key.clear();
}

void ObjectBuilder::addComponents(GameObject& object, const Json& list) {
  ctx_.key = "components";
  if (!list.is_array()) ctx_.fail("expected an array of components");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    ctx_.key = "components[" + std::to_string(i) + "]";
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) ctx_.fail("a component needs a \"type\" string");
    const std::string type = c["type"].get<std::string>();
    const TypeInfo* info = engine_.types().byName(type);
    if (!info) ctx_.fail("unknown component type '" + type + "'");
    Component& component = object.attach(engine_.types().make(*info), info->hooks);
    applyFields(component, *info, c);
  }
  ctx_.key.clear();
}

void ObjectBuilder::applyFields(Component& component, const TypeInfo& info, const Json& fields) {
  for (auto& [key, value] : fields.items()) {
    if (key == "type") continue;
    ctx_.key = info.name + "." + key;
    if (key == "enabled") {
      bool enabled = true;
      readField(value, enabled, ctx_);
      component.setEnabled(enabled);
      continue;
    }
    const FieldInfo* field = info.field(key);
    if (!field) ctx_.fail("unknown field");
    field->read(component, value, ctx_);
  }
}

void ObjectBuilder::applyOverrides(GameObject& object, const Json& set) {
  ctx_.key = "set";
  if (!set.is_object()) ctx_.fail("expected {\"ComponentType\": {fields}}");
  for (auto& [type, fields] : set.items()) {
    ctx_.key = "set." + type;
    Component* component = object.getComponent(type);
    const TypeInfo* info = engine_.types().byName(type);
    if (!component || !info) ctx_.fail("the template has no component '" + type + "'");
    if (!fields.is_object()) ctx_.fail("expected an object of fields");
    applyFields(*component, *info, fields);
  }
}

void ObjectBuilder::indexRoots() {
  for (; indexedRoots_ < roots_.size(); ++indexedRoots_) {
    const auto at = static_cast<uint32_t>(indexedRoots_);
    nextRoot_.push_back(noRoot);
    auto [it, fresh] = rootsByName_.try_emplace(roots_[at]->name(), NamedRoots{at, at});
    if (fresh) continue;
    nextRoot_[it->second.last] = at;
    it->second.last = at;
  }
}

GameObject* ObjectBuilder::resolvePath(std::string_view path) {
  indexRoots();
  const size_t slash = path.find('/');
  auto named = rootsByName_.find(path.substr(0, slash));
  if (named == rootsByName_.end()) return nullptr;
  // Roots of that name in the order they were built, as a walk over all of them would meet them.
  for (uint32_t at = named->second.first; at != noRoot; at = nextRoot_[at]) {
    GameObject* root = roots_[at];
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void ObjectBuilder::finish() { ctx_.runDeferred(); }

void ObjectBuilder::discardAll() {
  // Every built object is listed, including those of a root that failed half-way.
  for (const ObjectRef& ref : built_)
    if (GameObject* o = ref.get(); o && !o->transform().parent()) engine_.world().discard(*o);
  roots_.clear();
  built_.clear();
  rootsByName_.clear();
  nextRoot_.clear();
  indexedRoots_ = 0;
}

}  // namespace engine
