#pragma once
// PNG files to and from RGBA pixels (8 bits per channel, rows top first).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, the top row first
};

// False with a message naming the file when it cannot be read or is not a PNG.
bool readPng(const std::filesystem::path& file, Image& out, std::string& error);
bool writePng(const std::filesystem::path& file, const Image& image, std::string& error);

// Reverses the row order in place (OpenGL reads frames bottom row first).
void flipRows(Image& image);

}  // namespace engine
