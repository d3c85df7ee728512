#include "ReachCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "engine/physics/CharacterController.h"
#include "game/player/Tunables.h"
#include "game/player/WorldBounds.h"

namespace worldgen_test {

namespace {

namespace gw = game::worldgen;

// The controller's numbers: speeds are scaled by the walking speed.
const double speed = game::player::tunables::movementSpeed;
const double gravity = game::player::tunables::gravity;
const double jump = game::player::tunables::jumpHeight;
// The script runner's frame (app/CommandLine.h).
constexpr double dt = 1.0 / 60;
const double fallDeathY = game::fallDeathHeight;
const int lavaDamage = game::player::tunables::lavaDamage;
const int lavaPeriod = static_cast<int>(std::lround(game::player::tunables::lavaPeriodSeconds / dt));
const int health = game::player::tunables::maxHealth;
// Longest try, in frames: long enough for a pad's throw and the fall after it.
constexpr int maxFrames = 600;

// Inputs tried from every place: a step, walking off an edge for so many frames (-1: until it
// lands or meets a wall), and jumps with the direction held from frame `start` for so many frames.
constexpr int noJump = -1, hop = -2, untilLanding = -1;
const int walkOff[] = {6, 12, 24, untilLanding};
const int jumpStart[] = {0, 6, 12, 20};
const int jumpHold[] = {6, 12, 24, untilLanding};
// Jumps after walking this many frames toward an edge.
const int runUp[] = {4, 8};
// A walk that hops each time a wall stops it (out of a lava pool), for so many frames.
const int hopHold[] = {60, 120};
// On a pad: the direction held from this frame of the throw on, for so many frames.
const int padStart[] = {0, 10, 20, 30, 40};
const int padHold[] = {8, 16, untilLanding};

struct Input {
  int jumpAt, direction, start, hold;
};

// Python's round(): halves to even, as the simulation this ports rounds.
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

struct Box {
  double x0, x1, y0, y1;
};

class Grid {
 public:
  Grid(const gw::GeneratedWorld& world, const SceneRules& rules) : section_(world.blocks), rules_(rules) {
    for (const auto& object : world.objects) {
      if (object.kind == gw::ObjectKind::jumpPad) addPad(object);
      if (object.kind == gw::ObjectKind::lava) addLava(object);
    }
  }

  bool solid(int x, int y) const {
    const int cx = x - section_.originX, cy = y - section_.originY;
    if (cx < 0 || cy < 0 || cx >= section_.width || cy >= section_.height) return false;
    return section_.cells[static_cast<size_t>(cy) * static_cast<size_t>(section_.width) + static_cast<size_t>(cx)] != 0;
  }

  // The solid cells overlapping the open box (x0, x1) x (y0, y1).
  std::vector<Place> blocked(double x0, double x1, double y0, double y1) const {
    std::vector<Place> out;
    for (int cx = static_cast<int>(std::floor(x0 - 0.5)) + 1; cx < static_cast<int>(std::ceil(x1 + 0.5)); ++cx) {
      for (int cy = static_cast<int>(std::floor(y0 - 0.5)) + 1; cy < static_cast<int>(std::ceil(y1 + 0.5)); ++cy) {
        if (solid(cx, cy)) out.push_back({cx, cy});
      }
    }
    return out;
  }

  bool stands(int x, int y) const { return solid(x, y - 1) && !solid(x, y) && !solid(x, y + 1); }

  bool overlaps(const Box& b, double x, double feet) const {
    return b.x0 < x + rules_.halfWidth && x - rules_.halfWidth < b.x1 && b.y0 < feet + rules_.height && feet < b.y1;
  }

  std::optional<Place> padAt(double x, double feet) const {
    const auto it = padsByColumn_.find(roundHalfEven(x));
    if (it == padsByColumn_.end()) return std::nullopt;
    for (const auto& [pad, box] : it->second) {
      if (overlaps(box, x, feet)) return pad;
    }
    return std::nullopt;
  }

  bool inLava(double x, double feet) const {
    const auto it = lavaByColumn_.find(roundHalfEven(x));
    if (it == lavaByColumn_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const Box& b) { return overlaps(b, x, feet); });
  }

  bool isPad(const Place& p) const { return pads_.count(p) != 0; }
  double halfWidth() const { return rules_.halfWidth; }
  double height() const { return rules_.height; }
  double bounce() const { return rules_.padBounce; }

 private:
  // The columns whose centre a box within half a unit could stand over while overlapping `b`.
  template <typename F>
  void forColumns(const Box& b, F f) {
    const int first = static_cast<int>(std::floor(b.x0 - rules_.halfWidth - 0.5));
    const int last = static_cast<int>(std::ceil(b.x1 + rules_.halfWidth + 0.5));
    for (int c = first; c <= last; ++c) f(c);
  }

  void addPad(const gw::WorldObject& pad) {
    const Place place{pad.x, pad.y};
    const double x = pad.x, y = pad.y;
    const Box box{x - rules_.padHalfWidth, x + rules_.padHalfWidth, y + rules_.padBottom, y + rules_.padTop};
    pads_.insert(place);
    forColumns(box, [&](int c) { padsByColumn_[c].push_back({place, box}); });
  }

  void addLava(const gw::WorldObject& pool) {
    const gw::Position at = gw::scenePosition(pool);
    const gw::LavaVolume v = gw::lavaVolume(pool);
    const double rise = v.centreY;
    const Box box{at.x - v.width / 2.0, at.x + v.width / 2.0, at.y + rise - v.height / 2.0, at.y + rise + v.height / 2.0};
    forColumns(box, [&](int c) { lavaByColumn_[c].push_back(box); });
  }

  const engine::BlockSection& section_;
  SceneRules rules_;
  std::set<Place> pads_;
  std::map<int, std::vector<std::pair<Place, Box>>> padsByColumn_;
  std::map<int, std::vector<Box>> lavaByColumn_;
};

const double skin = engine::CharacterController().skinWidth;

// The character's box: centre x, feet y, vertical speed, grounded as the last move left it, the
// pad volume it is in, and what lava has cost it.
struct Body {
  Body(const Grid& grid, double x0, double feet0) : x(x0), feet(feet0), pad(grid.padAt(x0, feet0)) {}

  double x, feet, vspeed = 0;
  bool grounded = true;
  std::optional<Place> pad;
  int burnt = 0;
  std::optional<int> burning;

  void move(const Grid& g, double dx, double dy) {
    grounded = false;
    const double e = 1e-6, hw = g.halfWidth(), h = g.height();
    double left = x - hw + e, right = x + hw - e;
    if (dy < 0) {
      std::optional<double> top;
      for (const auto& [cx, cy] : g.blocked(left, right, feet + dy - skin, feet + e)) top = std::max(top.value_or(-1e300), cy + 0.5);
      if (top && *top + skin > feet + dy) {
        feet = std::max(feet + dy, *top + skin);
        grounded = true;
      } else {
        feet += dy;
      }
    } else if (dy > 0) {
      std::optional<double> low;
      for (const auto& [cx, cy] : g.blocked(left, right, feet + h - e, feet + h + dy + skin)) low = std::min(low.value_or(1e300), cy - 0.5);
      feet = low ? std::min(feet + dy, *low - skin - h) : feet + dy;
    }
    const double bottom = feet + e, top = feet + h - e;
    if (dx > 0) {
      std::optional<double> wall;
      for (const auto& [cx, cy] : g.blocked(x, x + hw + dx + skin, bottom, top)) wall = std::min(wall.value_or(1e300), cx - 0.5);
      x = wall ? std::min(x + dx, *wall - skin - hw) : x + dx;
    } else if (dx < 0) {
      std::optional<double> wall;
      for (const auto& [cx, cy] : g.blocked(x - hw + dx - skin, x, bottom, top)) wall = std::max(wall.value_or(-1e300), cx + 0.5);
      x = wall ? std::max(x + dx, *wall + skin + hw) : x + dx;
    }
    if (dy <= 0 && !grounded) {
      left = x - hw + e;
      right = x + hw - e;
      grounded = !g.blocked(left, right, feet - 2 * skin, feet + e).empty();
    }
  }

  // The pad whose volume the box has just entered, if any.
  std::optional<Place> enteredPad(const Grid& g) {
    const std::optional<Place> inside = g.padAt(x, feet);
    const std::optional<Place> entered = inside && inside != pad ? inside : std::nullopt;
    pad = inside;
    return entered;
  }

  // Lava's hits: one on entering, then one a second while the box stays in it.
  void burn(const Grid& g, int frame) {
    if (!g.inLava(x, feet)) {
      burning.reset();
    } else if (!burning || frame - *burning >= lavaPeriod) {
      burning = frame;
      burnt += lavaDamage;
    }
  }
};

// The standing place nearest to where the box came to rest, or none in lava.
std::optional<Place> rest(const Grid& g, const Body& body) {
  if (g.inLava(body.x, body.feet)) return std::nullopt;
  const int row = roundHalfEven(body.feet + 0.5);
  std::vector<int> columns;
  for (int c = static_cast<int>(std::floor(body.x - 1)); c < static_cast<int>(std::ceil(body.x + 2)); ++c) columns.push_back(c);
  std::stable_sort(columns.begin(), columns.end(), [&](int a, int b) { return std::abs(a - body.x) < std::abs(b - body.x); });
  for (int c : columns) {
    if (std::abs(c - body.x) < 0.5 + g.halfWidth() && g.stands(c, row)) return Place{c, row};
  }
  return std::nullopt;
}

// One input from standing centred on the place's column: where the character comes to rest, or
// the pad that throws it; none for a death or no rest within maxFrames.
std::optional<Place> fly(const Grid& g, const Place& place, const Input& in) {
  Body body(g, place.first, place.second - 0.5);
  if (g.isPad(place)) body.vspeed = g.bounce();
  bool airborne = false;
  std::optional<double> hoppedAt;
  for (int frame = 0; frame < maxFrames; ++frame) {
    const bool held = frame >= in.start && (in.hold == untilLanding || frame < in.start + in.hold);
    if (body.grounded && frame == in.jumpAt) body.vspeed = jump;
    if (!body.grounded) body.vspeed -= gravity * dt;
    if (body.grounded && body.vspeed < -0.1) body.vspeed = 0;
    const double was = body.x;
    body.move(g, (held ? in.direction : 0) * speed * dt, body.vspeed * speed * dt);
    if (const auto pad = body.enteredPad(g)) return pad;
    body.burn(g, frame);
    if (body.burnt >= health || body.feet < fallDeathY) return std::nullopt;
    airborne = airborne || !body.grounded;
    if (!body.grounded || body.vspeed > 0) continue;
    const bool stopped = held && body.x == was;
    if (in.jumpAt == hop && held) {
      // A landing goes on walking; a wall hopped at once already stops the walk.
      if (stopped && hoppedAt == body.x) return rest(g, body);
      if (stopped) {
        hoppedAt = body.x;
        body.vspeed = jump;
      }
    } else if (airborne || stopped || !(held || frame < in.start)) {
      return rest(g, body);
    }
  }
  return std::nullopt;
}

std::vector<Input> walkingInputs() {
  std::vector<Input> out;
  for (int d : {-1, 1}) {
    for (int n : walkOff) out.push_back({noJump, d, 0, n});
    for (int s : jumpStart) for (int n : jumpHold) out.push_back({0, d, s, n});
    for (int j : runUp) for (int n : jumpHold) out.push_back({j, d, 0, n});
    for (int n : hopHold) out.push_back({hop, d, 0, n});
  }
  return out;
}

std::vector<Input> padInputs() {
  std::vector<Input> out;
  for (int d : {-1, 0, 1}) for (int s : padStart) for (int n : padHold) out.push_back({noJump, d, s, n});
  return out;
}

std::set<Place> movesFrom(const Grid& g, const Place& place) {
  static const std::vector<Input> walking = walkingInputs(), onPad = padInputs();
  std::set<Place> out;
  for (const Input& in : g.isPad(place) ? onPad : walking) {
    const auto to = fly(g, place, in);
    if (to && *to != place) out.insert(*to);
  }
  return out;
}

// Where the character stands at the trunk of each tree, either side: a player who chops through a
// tree (no one climbs one) goes on from there.
std::set<Place> besideTrees(const gw::GeneratedWorld& world, const Grid& g) {
  const auto& s = world.blocks;
  std::set<Place> out;
  for (size_t k = 0; k < s.legend.size(); ++k) {
    if (s.legend[k].name != "Wood Block") continue;
    const auto wood = static_cast<uint16_t>(k + 1);
    for (int y = 1; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        const auto at = [&](int cx, int cy) { return s.cells[static_cast<size_t>(cy) * static_cast<size_t>(s.width) + static_cast<size_t>(cx)]; };
        if (at(x, y) != wood || at(x, y - 1) == wood) continue;
        for (const int side : {-1, 1}) {
          const Place p{s.originX + x + side, s.originY + y};
          if (g.stands(p.first, p.second)) out.insert(p);
        }
      }
    }
  }
  return out;
}

}  // namespace

Reach reachOf(const gw::GeneratedWorld& world, const SceneRules& rules) {
  const Grid g(world, rules);
  Reach reach;
  reach.starts = besideTrees(world, g);
  reach.starts.insert(spawnPlace(world));
  std::map<Place, std::set<Place>> graph;
  std::vector<Place> todo(reach.starts.begin(), reach.starts.end());
  while (!todo.empty()) {
    const Place place = todo.back();
    todo.pop_back();
    if (graph.count(place)) continue;
    const auto& targets = graph[place] = movesFrom(g, place);
    for (const Place& t : targets) {
      if (!graph.count(t)) todo.push_back(t);
    }
  }
  std::map<Place, std::vector<Place>> reverse;
  for (const auto& [place, targets] : graph) {
    reach.reached.insert(place);
    for (const Place& t : targets) reverse[t].push_back(place);
  }
  std::set<Place> back(reach.starts.begin(), reach.starts.end());
  todo.assign(reach.starts.begin(), reach.starts.end());
  while (!todo.empty()) {
    const Place place = todo.back();
    todo.pop_back();
    for (const Place& p : reverse[place]) {
      if (back.insert(p).second) todo.push_back(p);
    }
  }
  for (const Place& p : reach.reached) {
    if (!back.count(p)) reach.trapped.push_back(p);
  }
  return reach;
}

Place spawnPlace(const gw::GeneratedWorld& world) {
  const double feet = world.spawn.y - gw::tunables::spawnLift;
  return {roundHalfEven(world.spawn.x), roundHalfEven(feet + 0.5)};
}

bool inLava(const gw::GeneratedWorld& world, const SceneRules& rules, double x, double feet) {
  return Grid(world, rules).inLava(x, feet);
}

}  // namespace worldgen_test
