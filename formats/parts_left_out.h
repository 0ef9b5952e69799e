#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vemra::formats {

// The parts of a workbook a file may hold that the import leaves out, in the
// order the page names them.
enum class LeftOutPart {
  formatting,
  merges,
  sizes,
  hidden,
  view,
  filters,
  outline,
  conditionalFormats,
  validation,
  tables,
  charts,
  sparklines,
  pivotTables,
  shapes,
  pictures,
  textFrames,
  comments,
  hyperlinks,
  pageSetup,
  protection,
  properties,
};

inline constexpr std::size_t kLeftOutPartCount =
    static_cast<std::size_t>(LeftOutPart::properties) + 1;

// The name the page gives the part (its workbook feature name).
const char* left_out_part_name(LeftOutPart part);

// What a cell style or cell format shows beyond the date, time or text hint
// the import brings in.
enum class FormatShows : std::uint8_t { nothing, textFormat, formatting };

// Whether a cell of that style shows formatting the import leaves out: the
// text format reads back on a text only.
inline bool shows_formatting(FormatShows shows, bool holds_text) {
  return shows == FormatShows::formatting || (shows == FormatShows::textFormat && !holds_text);
}

// Which parts a file holds that the import leaves out, as its readers find
// them; the open notice names them.
class PartsLeftOut {
 public:
  void add(LeftOutPart part) { held_[static_cast<std::size_t>(part)] = true; }
  bool holds(LeftOutPart part) const { return held_[static_cast<std::size_t>(part)]; }
  // A document property's text: held when it is more than white space.
  void add_property_text(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") != std::string_view::npos) add(LeftOutPart::properties);
  }
  // The names of the parts held, in order; null when there is none.
  nlohmann::json names() const;

 private:
  std::array<bool, kLeftOutPartCount> held_{};
};

}  // namespace vemra::formats
