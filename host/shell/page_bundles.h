// The page's script bundles: a list of part files per bundle, in load order,
// joined by the build into the one script the page loads under the bundle's
// name. Used by the resource bundler and its tests; nothing reads it at run time.
#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemra::shell {

struct PageBundle {
  std::string path;                // where the page loads it from, from the repository root
  std::vector<std::string> parts;  // part files in load order, from the repository root
};

// Reads the bundle list: "bundle PATH" starts a bundle, each further line names
// one of its parts; blank lines and lines starting with "#" are notes. Refuses a
// part outside a bundle, a part named twice, an empty bundle and a bundle named twice.
std::expected<std::vector<PageBundle>, std::string> parse_page_bundles(std::string_view text);

// The joined script: each part's text after a marker line naming its file, so a
// line of the bundle leads back to its source. read_part gives a part's text, or
// nothing when the file is missing, which refuses the bundle.
std::expected<std::string, std::string> join_page_bundle(
    const PageBundle& bundle,
    const std::function<std::optional<std::string>(const std::string&)>& read_part);

// The marker line that starts each part in a joined bundle.
std::string page_bundle_marker(std::string_view part);

// One <script> element of a page: what its src attribute names, or its text.
struct PageScript {
  std::optional<std::string> src;
  std::string text;
};

// Every <script> element of a page, in order.
std::vector<PageScript> page_scripts(std::string_view html);

}  // namespace vemra::shell
