// The stored advertising consent, as the advertising package reads it at start-up. Whatever the
// text, the answer is yes, no or none, and yes or no only for a record that says so.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ads/Ads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto consent = engine::readConsentRecord(text);
  if (!consent) return 0;
  const auto record = nlohmann::json::parse(text, nullptr, false);
  if (record.is_discarded() || record.value("personalisedAds", !*consent) != *consent) {
    std::fprintf(stderr, "consent read from a record that does not give it\n");
    std::abort();
  }
  return 0;
}
