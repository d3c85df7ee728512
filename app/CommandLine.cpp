/*
 * Reads argv once from left to right, skipping the program name, and fills an Options that starts
 * from its defaults. An option with a value takes the next argument, checks it and stores it; a
 * repeated option overwrites the earlier one. The first argument that does not fit ends the pass
 * with its reason in `error`.
 */
#include "app/CommandLine.h"

#include <string_view>

#include "engine/core/ParseNumber.h"

namespace app {
namespace {

std::optional<bool> parseAdsNetwork(std::string_view name) {
  if (name == "house") return true;
  if (name == "none") return false;
  return std::nullopt;
}

}  // namespace

const char* usage() {
  return "usage: blockside [--headless] [--script FILE] [--dump FILE] [--data-dir DIR]\n"
         "                 [--platform desktop|editor|phone|web] [--seed N] [--dt SECONDS]\n"
         "                 [--width W] [--height H] [--ads house|none]\n";
}

std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Moves `i` on, so the loop does not read the value as an option; `arg` still names the option
    // for messages. A value may start with dashes: `--script --headless` makes "--headless" the
    // script file.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    auto bad = [&](std::string_view v) {
      error = "bad value '" + std::string(v) + "' for " + std::string(arg);
      return std::nullopt;
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--script" || arg == "--dump" || arg == "--data-dir") {
      auto v = value();
      if (!v) return std::nullopt;
      if (v->empty()) return bad(*v);
      (arg == "--script" ? o.script : arg == "--dump" ? o.dump : o.dataDir) = std::filesystem::path(std::string(*v));
    } else if (arg == "--platform") {
      auto v = value();
      if (!v) return std::nullopt;
      auto kind = engine::platformKindFromName(*v);
      if (!kind) return bad(*v);
      o.platform = *kind;
    } else if (arg == "--seed") {
      auto v = value();
      if (!v) return std::nullopt;
      if (!engine::parseNumber(*v, o.seed)) return bad(*v);
    } else if (arg == "--dt") {
      auto v = value();
      if (!v) return std::nullopt;
      // Written as a negated range so that NaN, which fails both comparisons, is refused too; `dt
      // < min || dt > max` would let it through.
      if (!engine::parseNumber(*v, o.dt) || !(o.dt >= minFrameTime && o.dt <= maxFrameTime)) return bad(*v);
    } else if (arg == "--ads") {
      auto v = value();
      if (!v) return std::nullopt;
      o.houseAds = parseAdsNetwork(*v);
      // Tests whether a name was recognised, not the bool: "none" stores false and passes.
      if (!o.houseAds) return bad(*v);
    } else if (arg == "--width" || arg == "--height") {
      auto v = value();
      if (!v) return std::nullopt;
      int n = 0;
      if (!engine::parseNumber(*v, n) || n < 16 || n > 16384) return bad(*v);
      (arg == "--width" ? o.width : o.height) = n;
    } else {
      error = "unknown argument '" + std::string(arg) + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
