/*
 * Looks up an archive entry and parses its XML as it is inflated, each chunk going straight to the
 * parser.
 */
#include "formats/archive_xml.h"

#include <string>

namespace vemra::formats {

std::expected<void, std::string> parse_archive_xml(const ZipArchive& archive, std::string_view name,
                                                   ImportBudget& budget, XmlHandler& handler,
                                                   std::string_view missing_message) {
  const auto index = archive.find_loosely(name);
  if (!index) return std::unexpected(std::string(missing_message));
  XmlStreamParser parser(handler, name, budget);
  if (auto streamed =
          archive.stream_entry(*index, budget.inflate(),
                               [&parser](std::string_view chunk) { return parser.feed(chunk); });
      !streamed) {
    return streamed;
  }
  // Runs only after the whole entry has streamed without error, as an earlier failure is returned
  // first.
  return parser.finish();
}

}  // namespace vemra::formats
