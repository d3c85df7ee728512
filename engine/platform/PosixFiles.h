// The files service on the real file system, as thin wrappers over POSIX calls.
#pragma once

#include "engine/platform/Files.h"

namespace engine {

class PosixFiles : public Files {
 public:
  bool isRegularFile(const std::string& path) override;
  Result<std::vector<std::uint8_t>, IoError> readPrefix(const std::string& path, std::size_t maxBytes) override;
  Result<void, IoError> writeDurably(const std::string& path, std::span<const std::uint8_t> bytes) override;
  Result<void, IoError> copyDurably(const std::string& from, const std::string& to) override;
  Result<void, IoError> syncDirectory(const std::string& path) override;
  Result<void, IoError> rename(const std::string& from, const std::string& to) override;
  Result<void, IoError> link(const std::string& existing, const std::string& newPath) override;
  Result<bool, IoError> removeIfPresent(const std::string& path) override;
};

}  // namespace engine
