#include "formats/archive_xml.h"

#include <string>

namespace vemra::formats {

Status parse_archive_xml(const ZipArchive& archive, std::string_view name, InflateBudget& budget,
                         XmlHandler& handler, std::string_view missing_message) {
  const auto index = archive.find_loosely(name);
  if (!index) return std::string(missing_message);
  XmlStreamParser parser(handler, name);
  if (auto failed = archive.stream_entry(
          *index, budget, [&parser](std::string_view chunk) { return parser.feed(chunk); })) {
    return failed;
  }
  return parser.finish();
}

}  // namespace vemra::formats
