/*
 * Gives each flagged part its text name and gathers those names into a JSON array in enum order.
 */
#include "formats/parts_left_out.h"

namespace vemra::formats {

const char* left_out_part_name(LeftOutPart part) {
  // Indexed by the enum's value, so the order must match LeftOutPart. A missing name would still
  // compile and leave a null pointer.
  static constexpr std::array<const char*, kLeftOutPartCount> kNames{
      "formatting",  "merges",     "sizes",     "hidden",
      "view",        "filters",    "outline",   "conditionalFormats",
      "validation",  "tables",     "charts",    "sparklines",
      "pivotTables", "shapes",     "pictures",  "textFrames",
      "comments",    "hyperlinks", "pageSetup", "protection",
      "properties"};
  return kNames[static_cast<std::size_t>(part)];
}

nlohmann::json PartsLeftOut::names() const {
  nlohmann::json names = nlohmann::json::array();
  for (std::size_t at = 0; at < kLeftOutPartCount; ++at) {
    if (held_[at]) names.push_back(left_out_part_name(static_cast<LeftOutPart>(at)));
  }
  return names.empty() ? nlohmann::json() : names;
}

}  // namespace vemra::formats
