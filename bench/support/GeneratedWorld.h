// A content folder whose world scene is a generated map of about `blocks` blocks (seed 1), made
// by tools/scenes/worldgen.py under the temporary folder and kept there for later runs.
#pragma once

#include <filesystem>
#include <string>

namespace bench {

// The folder, or an empty path with `error` set when the generator failed.
std::filesystem::path generatedWorld(size_t blocks, std::string& error);

}  // namespace bench
