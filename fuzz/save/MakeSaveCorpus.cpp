// Writes valid save files to a directory, as seeds for the save reader fuzzer:
//   make_save_corpus DIR
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/BitCast.h"
#include "game/save/PlayerDataCodec.h"

namespace {

// A record with a spread of fields set and the rest at their defaults; only the name varies
// between the seeds made from it. An empty string gives a name that is present but empty, which is
// not the same value as no name at all.
game::PlayerData filled(std::optional<std::string> name) {
  game::PlayerData record;
  record.characterName = std::move(name);
  record.headColourIndex = 2;
  record.upperBodyColourIndex = 5;
  record.lowerBodyColourIndex = 1;
  record.playerHealth = 10;
  record.playerPosX = -3.5f;
  record.playerPosY = 12.25f;
  record.invId1 = 1;
  record.invAm1 = 64;
  record.invId2 = 7;
  record.invAm2 = 1;
  record.invId27 = 9;
  record.invAm27 = 3;
  record.currentHeadId = 4;
  record.currentHeadAm = 1;
  record.currentBlockId = 2;
  record.currentBlockAm = 12;
  return record;
}

// Values that a conversion or a comparison by value could lose, though a save must keep their
// exact bits.
game::PlayerData extremes() {
  game::PlayerData record = filled("\xc3\x85sa");
  // A NaN with a chosen payload, built from its bits: the exponent is all ones and the fraction is
  // not zero. NaN equals nothing, itself included, so only a comparison of bytes can show that it
  // survived.
  record.playerPosX = engine::bitCast<float>(std::uint32_t{0x7fa12345});
  // Negative zero equals 0.0f, so its sign too shows only in the bytes.
  record.playerPosY = -0.0f;
  record.playerHealth = std::numeric_limits<std::int32_t>::min();
  record.invAm5 = std::numeric_limits<std::int32_t>::max();
  record.currentLHAm = -1;
  return record;
}

// False when the encoder refuses the record, with its message printed, or when the stream has
// failed, as it does if DIR does not exist.
bool writeSeed(const std::string& directory, const char* name, const game::PlayerData& record,
               std::string_view libraryName = game::blocksideLibraryName) {
  auto bytes = game::encodePlayerData(record, libraryName);
  if (!bytes) {
    std::fprintf(stderr, "%s: %s\n", name, bytes.error().message.c_str());
    return false;
  }
  std::ofstream out(directory + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  return static_cast<bool>(out);
}

}  // namespace

// Exits with 2 on wrong usage and 1 on a failed seed. The && chain stops at the first failure,
// leaving the seeds already written in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[1];
  const bool ok =
      writeSeed(directory, "empty-record.dat", game::PlayerData{}) &&
      writeSeed(directory, "empty-name.dat", filled("")) &&
      writeSeed(directory, "short-name.dat", filled("Ann")) &&
      writeSeed(directory, "utf8-name.dat", filled("J\xc3\xb6rg \xe5\x90\x8d \xf0\x9f\x99\x82")) &&
      writeSeed(directory, "two-byte-length.dat", filled(std::string(300, 'n'))) &&
      writeSeed(directory, "unusual-values.dat", extremes()) &&
      writeSeed(directory, "other-library.dat", filled("Ann"),
                "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  return ok ? 0 : 1;
}
