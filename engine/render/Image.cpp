/*
 * Converts between PNG files and RGBA pixel buffers through stb, whose own file access is compiled
 * out. Reading takes the whole file into memory and then decodes it; writing encodes into memory
 * first and then stores the result, so a failed encoding never touches the target file. Failures
 * come back as false with a message in the error argument.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/platform/Files.h"
#include "engine/scene/Resources.h"

// stb's functions are made static to this file so that no other module's copy of stb can clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace engine {

// On either failure the image passed in keeps its old contents, because it is assigned only after
// decoding has succeeded.
bool readPng(const std::filesystem::path& file, Image& out, std::string& error) {
  auto read = readRegularFile(file.string(), maxContentFileBytes);
  if (!read) {
    error = read.error().message;
    return false;
  }
  const std::vector<std::uint8_t>& bytes = *read;
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb deliver four channels whatever the file holds, so a grey or RGB file
  // also fills the RGBA layout.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                          &w, &h, &channels, 4);
  if (!pixels) {
    error = file.string() + ": not a readable PNG (" + stbi_failure_reason() + ")";
    return false;
  }
  out.width = w;
  out.height = h;
  // The pixels are copied out because stb's buffer must go back through stbi_image_free. A 3x2
  // image copies 3 * 2 * 4 = 24 bytes.
  out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return true;
}

namespace {

// Inserting at the end keeps the encoded bytes in order however many calls deliver them.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<char>*>(context);
  out->insert(out->end(), static_cast<char*>(data), static_cast<char*>(data) + size);
}

}  // namespace

bool writePng(const std::filesystem::path& file, const Image& image, std::string& error) {
  std::vector<char> encoded;
  if (!stbi_write_png_to_func(appendBytes, &encoded, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    error = "cannot encode a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " PNG";
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
  if (!out) {
    error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

// With 5 rows it swaps 0 with 4 and 1 with 3 and leaves row 2 alone; an image of height 0 starts
// with bottom at -1 and does nothing.
void flipRows(Image& image) {
  const size_t stride = static_cast<size_t>(image.width) * 4;
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(top * stride),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
}

}  // namespace engine
