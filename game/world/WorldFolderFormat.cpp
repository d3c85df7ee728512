/*
 * Turns a world's manifest into JSON text and back, and chunks of cells into checksummed binary
 * records and back, working on bytes in memory and leaving the disk to WorldFolder. Manifest
 * decoding parses the text, then reads it member by member through small checking helpers; the
 * first bad value throws, and decodeManifest turns that into a failed Result. The world's size and
 * the generation are read early because later members are bounded by them. A chunk file is decoded
 * against a decoded manifest, which gives the legend and the world's bounds, and its good records
 * are kept even when others are bad.
 */
#include "game/world/WorldFolderFormat.h"

#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Fnv1a.h"
#include "game/world/Names.h"
#include "game/world/Tunables.h"

namespace game::world {

using nlohmann::json;

namespace {

// A world's sides are at most this many cells: far beyond the largest size, and small enough
// that no count of cells or chunks overflows.
constexpr int maxWorldSide = 1 << 15;
// Object layers are bits of a 32-bit mask.
constexpr int maxLayer = 31;

// Refusal of a manifest, caught at the decoder's edge.
struct BadManifest {
  // Starts with the path of the refused value, such as manifest.legend[2].layer, and becomes the
  // error decodeManifest returns.
  std::string what;
};

// Callers go on as if the value were good after their check, so this must not return: member, for
// one, dereferences its iterator right after.
[[noreturn]] void refuse(const std::string& what) { throw BadManifest{what}; }

// The reference points into the object given, so the parsed root must outlive it. A value that is
// no object is refused first, since find would merely report the key as absent.
const json& member(const json& object, const char* key, const std::string& where) {
  if (!object.is_object()) refuse(where + ": not an object");
  auto found = object.find(key);
  if (found == object.end()) refuse(where + ": no \"" + key + "\"");
  return *found;
}

std::uint64_t unsignedIn(const json& value, std::uint64_t low, std::uint64_t high, const std::string& where) {
  // The parser stores whole numbers without a minus sign as unsigned; the second test also takes a
  // signed value that is not negative. Fractions are refused, and so are numbers too large for 64
  // bits, which the parser keeps as floating point.
  if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<std::int64_t>() >= 0))
    refuse(where + ": not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  const auto n = value.get<std::uint64_t>();
  if (n < low || n > high) refuse(where + ": " + std::to_string(n) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
  return n;
}

int intIn(const json& value, int low, int high, const std::string& where) {
  if (!value.is_number_integer()) refuse(where + ": not a whole number");
  // An unsigned value past the signed range wraps to a negative one: 2^64 - 1 becomes -1. The
  // range check refuses it as long as low is 0 or more, as it is for each caller here.
  const auto n = value.get<std::int64_t>();
  if (n < low || n > high) refuse(where + ": " + std::to_string(n) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
  return static_cast<int>(n);
}

const json& arrayAt(const json& object, const char* key, const std::string& where) {
  const json& value = member(object, key, where);
  if (!value.is_array()) refuse(where + "." + key + ": not an array");
  return value;
}

std::string stringAt(const json& object, const char* key, const std::string& where) {
  const json& value = member(object, key, where);
  if (!value.is_string()) refuse(where + "." + key + ": not a string");
  return value.get<std::string>();
}

// [x, y] within 0..xMax, 0..yMax.
std::pair<int, int> pairIn(const json& value, int xMax, int yMax, const std::string& where) {
  // The size is checked before value[0] and value[1], as indexing a constant array past its end is
  // undefined.
  if (!value.is_array() || value.size() != 2) refuse(where + ": not a pair [x, y]");
  return {intIn(value[0], 0, xMax, where + "[0]"), intIn(value[1], 0, yMax, where + "[1]")};
}

// Sides start at 1, so the limits later taken from them, width - 1 and chunksAcross() - 1, are
// never negative.
GeneratedWorld worldOf(const json& root) {
  if (stringAt(root, "kind", "manifest") != "generated") refuse("manifest.kind: not \"generated\"");
  GeneratedWorld world;
  world.seed = unsignedIn(member(root, "seed", "manifest"), 0, tunables::maxSeed, "manifest.seed");
  world.size.width = intIn(member(root, "width", "manifest"), 1, maxWorldSide, "manifest.width");
  world.size.height = intIn(member(root, "height", "manifest"), 1, maxWorldSide, "manifest.height");
  return world;
}

std::vector<engine::BlockLook> legendOf(const json& root) {
  const json& legend = arrayAt(root, "legend", "manifest");
  // A cell holds k for legend[k - 1] in 16 bits, so 65535 is the last look a cell can name.
  if (legend.size() > 0xffff) refuse("manifest.legend: more than 65535 looks");
  std::vector<engine::BlockLook> looks;
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const std::string where = "manifest.legend[" + std::to_string(i) + "]";
    engine::BlockLook look{stringAt(legend[i], "name", where), stringAt(legend[i], "material", where)};
    // The layer may be left out, and the look then keeps its default. The stringAt calls above
    // have already shown that legend[i] is an object.
    if (legend[i].contains("layer")) look.layer = intIn(legend[i]["layer"], 0, maxLayer, where + ".layer");
    looks.push_back(std::move(look));
  }
  return looks;
}

std::set<CellPos> lootBoxesOf(const json& root, const GeneratedWorld& world) {
  const json& boxes = arrayAt(root, "emptiedLootBoxes", "manifest");
  std::set<CellPos> cells;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const auto [x, y] = pairIn(boxes[i], world.size.width - 1, world.size.height - 1,
                               "manifest.emptiedLootBoxes[" + std::to_string(i) + "]");
    // A cell listed twice is no fault; the set keeps it once.
    cells.insert({x, y});
  }
  return cells;
}

// Each chunk lies in one file at most, and the files come oldest first, none newer than the
// manifest's own generation.
std::vector<ChunkFileEntry> chunkFilesOf(const json& root, const WorldManifest& manifest) {
  const json& files = arrayAt(root, "chunkFiles", "manifest");
  std::vector<ChunkFileEntry> entries;
  std::set<ChunkPos> seen;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string where = "manifest.chunkFiles[" + std::to_string(i) + "]";
    ChunkFileEntry entry;
    // Numbers must rise strictly. With files 3 and 5 and generation 5, a third file would need a
    // number from 6 to 5, so any is refused. The + 1 cannot overflow, as decodeManifest keeps the
    // generation below UINT64_MAX.
    const std::uint64_t after = entries.empty() ? 0 : entries.back().number + 1;
    entry.number = unsignedIn(member(files[i], "number", where), after, manifest.generation, where + ".number");
    const json& chunks = arrayAt(files[i], "chunks", where);
    for (std::size_t k = 0; k < chunks.size(); ++k) {
      const std::string at = where + ".chunks[" + std::to_string(k) + "]";
      const auto [x, y] = pairIn(chunks[k], manifest.world.chunksAcross() - 1, manifest.world.chunksUp() - 1, at);
      // The set spans the whole loop, so a chunk listed twice within one file is refused too.
      if (!seen.insert({x, y}).second) refuse(at + ": chunk " + std::to_string(x) + "," + std::to_string(y) + " is in two files");
      entry.chunks.push_back({x, y});
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// 64 bits as 16 lowercase hex digits: a JSON number would lose bits in many readers.
std::string hex(std::uint64_t value) {
  // Filled from the last digit back, so leading zeros stay: 255 gives fourteen zeros and then ff.
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 15];
  return out;
}

std::uint64_t digestOf(const json& value, const std::string& where) {
  // Anything but a string becomes empty text, which the length check below refuses. Since
  // from_chars also takes uppercase digits, the text is compared with hex(digest), so that each
  // digest has one spelling.
  const std::string text = value.is_string() ? value.get<std::string>() : std::string();
  std::uint64_t digest = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), digest, 16);
  if (text.size() != 16 || error != std::errc() || end != text.data() + text.size() || text != hex(digest))
    refuse(where + ": not 16 lowercase hex digits");
  return digest;
}

// Little-endian, as the save file's numbers are.
void put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  // The lowest byte goes first: 0x0102 in 2 bytes is written as 02, 01. Bits above the given count
  // of bytes are dropped.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t get(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  // Nothing checks the range here; the caller must have made sure of at + count bytes. Each byte
  // is widened before the shift, since shifting an int by 32 or more is undefined.
  for (int i = 0; i < count; ++i) value |= std::uint64_t{bytes[at + static_cast<std::size_t>(i)]} << (8 * i);
  return value;
}

constexpr char chunkMagic[4] = {'B', 'S', 'W', 'C'};
// Magic at byte 0, format at 4, file number at 8, count of records at 16: 20 bytes.
constexpr std::size_t headerBytes = 4 + 4 + 8 + 4;
// 256 cells of 2 bytes are 512, which makes a whole record 528 bytes.
constexpr std::size_t cellBytes = chunkSize * chunkSize * 2;
// Position, cells, checksum.
constexpr std::size_t recordBytes = 8 + cellBytes + 8;

std::string chunkName(ChunkPos c) { return "chunk " + std::to_string(c.x) + "," + std::to_string(c.y); }

// Why the record's cells do not fit the world, or "".
std::string cellFault(const ChunkCells& cells, ChunkPos at, const WorldManifest& manifest) {
  for (int y = 0; y < chunkSize; ++y)
    for (int x = 0; x < chunkSize; ++x) {
      const std::uint16_t cell = cells[static_cast<std::size_t>(y * chunkSize + x)];
      // The caller has checked that the world holds this chunk, so the products stay small.
      const CellPos world{at.x * chunkSize + x, at.y * chunkSize + y};
      // Equal to the size is still good, as 0 is air: three looks allow 0 to 3.
      if (cell > manifest.legend.size())
        return chunkName(at) + ": cell " + std::to_string(x) + "," + std::to_string(y) + " has block " + std::to_string(cell) +
               ", beyond the legend's " + std::to_string(manifest.legend.size());
      // In a world 100 cells wide, chunk column 6 covers cells 96 to 111, so its cells from x = 4
      // on must be 0.
      if (cell != 0 && !manifest.world.holds(world))
        return chunkName(at) + ": cell " + std::to_string(x) + "," + std::to_string(y) + " lies past the world's edge but is not air";
    }
  return {};
}

}  // namespace

std::vector<std::uint8_t> encodeManifest(const WorldManifest& manifest) {
  // Made as an array from the start, as the boxes and files below are: an empty one is then
  // written as [], where a plain json value would give null, which arrayAt refuses.
  json legend = json::array();
  for (const engine::BlockLook& look : manifest.legend)
    legend.push_back({{"name", look.name}, {"material", look.material}, {"layer", look.layer}});
  json boxes = json::array();
  for (CellPos c : manifest.emptiedLootBoxes) boxes.push_back({c.x, c.y});
  json files = json::array();
  for (const ChunkFileEntry& entry : manifest.chunkFiles) {
    json chunks = json::array();
    for (ChunkPos c : entry.chunks) chunks.push_back({c.x, c.y});
    files.push_back({{"number", entry.number}, {"chunks", std::move(chunks)}});
  }
  json root = {{"format", worldFolderFormat},
                     {"kind", "generated"},
                     {"seed", manifest.world.seed},
                     {"width", manifest.world.size.width},
                     {"height", manifest.world.size.height},
                     {"generation", manifest.generation},
                     {"legend", std::move(legend)},
                     {"emptiedLootBoxes", std::move(boxes)},
                     {"chunkFiles", std::move(files)}};
  // Without a digest the key is left out, not written as null: the decoder reads any saveDigest it
  // finds as a digest and would refuse null.
  if (manifest.saveDigest) root["saveDigest"] = hex(*manifest.saveDigest);
  const std::string text = root.dump() + "\n";
  return {text.begin(), text.end()};
}

Result<WorldManifest, std::string> decodeManifest(std::span<const std::uint8_t> bytes) {
  // The last argument turns parse exceptions off; bad text gives a discarded value instead.
  const json root = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (root.is_discarded()) return Failure{std::string("not JSON")};
  try {
    // Checked before the rest, so that a manifest of another format is refused for its format and
    // not for some member that differs.
    const int format = intIn(member(root, "format", "manifest"), 0, 1 << 30, "manifest.format");
    if (format != worldFolderFormat) refuse("manifest.format: " + std::to_string(format) + " is not a format this game reads");
    WorldManifest manifest;
    manifest.world = worldOf(root);
    // The top value is kept out so that the next save can add 1 to the generation without wrapping
    // to 0.
    manifest.generation = unsignedIn(member(root, "generation", "manifest"), 0, UINT64_MAX - 1, "manifest.generation");
    manifest.legend = legendOf(root);
    manifest.emptiedLootBoxes = lootBoxesOf(root, manifest.world);
    manifest.chunkFiles = chunkFilesOf(root, manifest);
    if (root.contains("saveDigest")) manifest.saveDigest = digestOf(root["saveDigest"], "manifest.saveDigest");
    return manifest;
  } catch (const BadManifest& bad) {
    return Failure{bad.what};
  } catch (const json::exception& e) {
    return Failure{std::string(e.what())};
  }
}

std::string chunkFileName(std::uint64_t number) { return std::string(names::chunkFileStem) + std::to_string(number); }

// The number counts only when this returns true; it may be changed even on false.
bool isChunkFileName(const std::string& name, std::uint64_t& number) {
  constexpr std::string_view stem = names::chunkFileStem;
  if (!name.starts_with(stem) || name.size() == stem.size()) return false;
  const char* first = name.data() + stem.size();
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, number);
  // Building the name again refuses other spellings, such as 007 for 7. This matters because
  // WorldFolder deletes files accepted here whose number no manifest names.
  return error == std::errc() && end == last && name == chunkFileName(number);
}

std::vector<std::uint8_t> encodeChunkFile(std::uint64_t number, const std::vector<std::pair<ChunkPos, const ChunkCells*>>& chunks) {
  std::vector<std::uint8_t> out;
  out.reserve(headerBytes + chunks.size() * recordBytes);
  for (char c : chunkMagic) out.push_back(static_cast<std::uint8_t>(c));
  put(out, worldFolderFormat, 4);
  put(out, number, 8);
  put(out, chunks.size(), 4);
  for (const auto& [at, cells] : chunks) {
    const std::size_t start = out.size();
    put(out, static_cast<std::uint32_t>(at.x), 4);
    put(out, static_cast<std::uint32_t>(at.y), 4);
    for (std::uint16_t cell : *cells) put(out, cell, 2);
    // The checksum covers the record's position and cells, 520 bytes. It is computed before put
    // appends, which may move the vector's storage and leave the span dangling.
    put(out, engine::fnv1a(std::span(out).subspan(start)), 8);
  }
  return out;
}

DecodedChunkFile decodeChunkFile(std::span<const std::uint8_t> bytes, std::uint64_t number, const WorldManifest& manifest) {
  DecodedChunkFile decoded;
  // The size test must come first: the comparison and the header reads below rely on those 20
  // bytes.
  if (bytes.size() < headerBytes || std::memcmp(bytes.data(), chunkMagic, 4) != 0) {
    decoded.fault = "not a chunk file";
    return decoded;
  }
  // The number inside must match the one asked for, so a chunk file lying under another's name is
  // refused whole.
  if (get(bytes, 4, 4) != worldFolderFormat || get(bytes, 8, 8) != number) {
    decoded.fault = "the header is not chunk file " + std::to_string(number) + "'s";
    return decoded;
  }
  const std::uint64_t count = get(bytes, 16, 4);
  // Three records need exactly 20 + 3 * 528 = 1604 bytes. Past this check every record's subspan
  // is within the data, and the count, 32 bits at most, cannot overflow the product.
  if (bytes.size() != headerBytes + count * recordBytes) {
    decoded.fault = "holds " + std::to_string(bytes.size()) + " bytes, not the " + std::to_string(count) + " chunks its header names";
    return decoded;
  }
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto record = bytes.subspan(headerBytes + i * recordBytes, recordBytes);
    const ChunkPos at{static_cast<int>(static_cast<std::int32_t>(get(record, 0, 4))),
                      static_cast<int>(static_cast<std::int32_t>(get(record, 4, 4)))};
    std::string fault;
    ChunkCells cells{};
    // The checksum comes first, since position and cells mean nothing in a damaged record. The
    // position is settled before cellFault, which multiplies it.
    if (engine::fnv1a(record.first(recordBytes - 8)) != get(record, recordBytes - 8, 8)) fault = "record " + std::to_string(i) + " is damaged";
    else if (!manifest.world.holds(at)) fault = chunkName(at) + " lies outside the world";
    else if (decoded.chunks.contains(at)) fault = chunkName(at) + " is there twice";
    if (fault.empty()) {
      for (std::size_t c = 0; c < cells.size(); ++c) cells[c] = static_cast<std::uint16_t>(get(record, 8 + 2 * c, 2));
      fault = cellFault(cells, at, manifest);
    }
    if (!fault.empty()) {
      // Only the first fault is kept, and the loop goes on: one bad record costs its own chunk,
      // not those after it.
      if (decoded.fault.empty()) decoded.fault = fault;
      continue;
    }
    decoded.chunks.emplace(at, cells);
  }
  return decoded;
}

std::size_t maxChunkFileBytes(const GeneratedWorld& world) {
  // Room for one record per chunk, as no chunk may appear twice. A world of 100 by 50 cells has 7
  // * 4 = 28 chunks, so the limit is 20 + 28 * 528 = 14804 bytes.
  return headerBytes + static_cast<std::size_t>(world.chunksAcross()) * static_cast<std::size_t>(world.chunksUp()) * recordBytes;
}

}  // namespace game::world
