#include "engine/scene/BlockSectionReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/ContentError.h"
#include "engine/core/FieldCodec.h"

namespace engine {
namespace {

const char* const sectionKeys[] = {"origin", "size", "legend", "rows"};
const char* const lookKeys[] = {"name", "material", "layer"};
// Object layers are bits of a 32-bit mask.
constexpr int64_t maxLayer = 31;
const int defaultLayer = BlockLook{}.layer;
// Cells hold a legend index in 16 bits, 0 being air.
constexpr size_t maxLegendLooks = std::numeric_limits<uint16_t>::max();
// A run's text in a message is cut to this many characters: a bad row may be one long token.
constexpr size_t quotedRunChars = 24;

template <size_t N>
bool oneOf(const char* const (&keys)[N], const std::string& key) {
  return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

class SectionReader {
 public:
  explicit SectionReader(const std::string& file) : file_(file) {}

  BlockSection read(const Json& section) {
    const std::string key = blockSectionKey;
    if (!section.is_object()) fail(key, "expected an object with origin, size, legend and rows, found " + jsonKind(section));
    for (auto& [name, value] : section.items())
      if (!oneOf(sectionKeys, name)) fail(key + "." + name, "unknown key");
    BlockSection out;
    readPlace(member(section, "origin"), member(section, "size"), out);
    out.legend = readLegend(member(section, "legend"));
    readRows(member(section, "rows"), out);
    return out;
  }

 private:
  [[noreturn]] void fail(const std::string& key, const std::string& problem) const {
    throw ContentError(file_ + ": key '" + key + "': " + problem);
  }

  const Json& member(const Json& section, const char* name) const {
    const auto found = section.find(name);
    if (found == section.end()) fail(std::string(blockSectionKey) + "." + name, "missing");
    return *found;
  }

  int64_t wholeNumber(const Json& j, const std::string& key, int64_t min, int64_t max) const {
    if (!j.is_number_integer()) fail(key, "expected a whole number, found " + jsonKind(j));
    const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(max)
                                             : j.get<int64_t>() >= min && j.get<int64_t>() <= max;
    if (!fits)
      fail(key, j.dump() + " lies outside " + std::to_string(min) + " to " + std::to_string(max));
    return j.get<int64_t>();
  }

  std::pair<int64_t, int64_t> pair(const Json& j, const std::string& key, int64_t min, int64_t max) const {
    if (!j.is_array() || j.size() != 2) fail(key, "expected two whole numbers [x, y], found " + jsonKind(j));
    return {wholeNumber(j[0], key + "[0]", min, max), wholeNumber(j[1], key + "[1]", min, max)};
  }

  // Every cell's position lies within the range of any other coordinate a file gives.
  void readPlace(const Json& origin, const Json& size, BlockSection& out) const {
    const auto limit = static_cast<int64_t>(maxFieldMagnitude);
    const std::string key = blockSectionKey;
    const auto [x, y] = pair(origin, key + ".origin", -limit, limit);
    const auto [width, height] = pair(size, key + ".size", 0, limit);
    if (x + width - 1 > limit || y + height - 1 > limit)
      fail(key + ".size", "the section's far corner lies past " + std::to_string(limit));
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > maxBlockSectionCells)
      fail(key + ".size", std::to_string(width) + " x " + std::to_string(height) + " cells: more than the " +
                              std::to_string(maxBlockSectionCells) + " a section may hold");
    out.originX = static_cast<int>(x);
    out.originY = static_cast<int>(y);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
  }

  std::string text(const Json& look, const std::string& key, const char* name) const {
    const auto found = look.find(name);
    if (found == look.end()) fail(key + "." + name, "missing");
    if (!found->is_string()) fail(key + "." + name, "expected a string, found " + jsonKind(*found));
    std::string value = found->get<std::string>();
    if (value.empty()) fail(key + "." + name, "empty");
    return value;
  }

  int layerOf(const Json& look, const std::string& key) const {
    const auto found = look.find("layer");
    if (found == look.end()) return defaultLayer;
    return static_cast<int>(wholeNumber(*found, key + ".layer", 0, maxLayer));
  }

  std::vector<BlockLook> readLegend(const Json& legend) const {
    const std::string key = std::string(blockSectionKey) + ".legend";
    if (!legend.is_array()) fail(key, "expected an array of looks, found " + jsonKind(legend));
    if (legend.size() > maxLegendLooks)
      fail(key, std::to_string(legend.size()) + " looks: more than the " + std::to_string(maxLegendLooks) + " a legend may hold");
    std::vector<BlockLook> looks;
    looks.reserve(legend.size());
    for (size_t i = 0; i < legend.size(); ++i) {
      const std::string at = key + "[" + std::to_string(i) + "]";
      const Json& look = legend[i];
      if (!look.is_object()) fail(at, "expected {\"name\": ..., \"material\": ...}, found " + jsonKind(look));
      for (auto& [name, value] : look.items())
        if (!oneOf(lookKeys, name)) fail(at + "." + name, "unknown key");
      looks.push_back({text(look, at, "name"), text(look, at, "material"), layerOf(look, at)});
    }
    return looks;
  }

  void readRows(const Json& rows, BlockSection& out) const {
    const std::string key = std::string(blockSectionKey) + ".rows";
    if (!rows.is_array()) fail(key, "expected an array of rows, found " + jsonKind(rows));
    // Counted before the cells are made, so that a short file cannot make a large grid.
    if (rows.size() != static_cast<size_t>(out.height))
      fail(key, std::to_string(rows.size()) + " rows for a section " + std::to_string(out.height) + " high");
    out.cells.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (size_t y = 0; y < rows.size(); ++y) {
      const std::string at = key + "[" + std::to_string(y) + "]";
      if (!rows[y].is_string()) fail(at, "expected a string of runs, found " + jsonKind(rows[y]));
      readRow(rows[y].get_ref<const std::string&>(), y, out);
    }
  }

  [[noreturn]] void failRow(size_t y, const BlockSection& s, size_t column, size_t character,
                            const std::string& problem) const {
    fail(std::string(blockSectionKey) + ".rows[" + std::to_string(y) + "]",
         "row " + std::to_string(y) + " (y = " + std::to_string(s.originY + static_cast<int64_t>(y)) + "), column " +
             std::to_string(column) + " (character " + std::to_string(character + 1) + "): " + problem);
  }

  static std::string quoted(std::string_view row, size_t from) {
    const std::string_view run = row.substr(from, std::min(row.find(' ', from), row.size()) - from);
    return "'" + std::string(run.substr(0, quotedRunChars)) + (run.size() > quotedRunChars ? "...'" : "'");
  }

  // The decimal number at `at`, moving past it; false when there is none or it overflows.
  static bool number(std::string_view row, size_t& at, uint64_t& value) {
    const char* begin = row.data() + at;
    const auto [end, error] = std::from_chars(begin, row.data() + row.size(), value);
    if (error != std::errc() || end == begin) return false;
    at += static_cast<size_t>(end - begin);
    return true;
  }

  void readRow(std::string_view row, size_t y, BlockSection& out) const {
    const auto width = static_cast<size_t>(out.width);
    uint16_t* cells = out.cells.data() + y * width;
    size_t column = 0, at = 0;
    while (at < row.size()) {
      const size_t start = at;
      uint64_t look = 0, count = 1;
      const bool wellFormed = number(row, at, look) && (at == row.size() || row[at] == ' ' ||
                                                         (row[at] == '*' && number(row, ++at, count)));
      if (!wellFormed || (at < row.size() && row[at] != ' '))
        failRow(y, out, column, start, "bad run " + quoted(row, start) + ": expected LOOK or LOOK*COUNT");
      if (look > out.legend.size())
        failRow(y, out, column, start, "look " + std::to_string(look) + " is not in the legend (0 for air, 1 to " +
                                           std::to_string(out.legend.size()) + ")");
      if (count == 0) failRow(y, out, column, start, "a run of 0 cells");
      if (count > width - column)
        failRow(y, out, column, start, "the run " + quoted(row, start) + " goes past the row's end: the section is " +
                                           std::to_string(width) + " wide");
      std::fill_n(cells + column, count, static_cast<uint16_t>(look));
      column += count;
      // One space between runs, none after the last.
      if (at < row.size() && ++at == row.size()) failRow(y, out, column, at - 1, "a space after the last run");
    }
    if (column != width)
      failRow(y, out, column, row.size(), "the row holds " + std::to_string(column) + " cells; the section is " +
                                              std::to_string(width) + " wide");
  }

  const std::string& file_;
};

}  // namespace

BlockSection readBlockSection(const Json& section, const std::string& file) { return SectionReader(file).read(section); }

std::optional<BlockSection> sceneBlocks(const Json& scene, const std::string& file) {
  if (!scene.is_object()) return std::nullopt;
  const auto found = scene.find(blockSectionKey);
  if (found == scene.end()) return std::nullopt;
  return readBlockSection(*found, file);
}

}  // namespace engine
