/*
 * Parses a bundle list, joins a bundle's parts into one script, and finds the script elements in a
 * page's HTML. The parser checks only the list itself; a part that does not exist shows up in
 * join_page_bundle, when read_part gives nothing.
 */
#include "host/shell/page_bundles.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace vemra::shell {
namespace {

constexpr std::string_view kBundleKeyword = "bundle ";

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

std::string lower(std::string_view text) {
  std::string folded(text);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

}  // namespace

std::expected<std::vector<PageBundle>, std::string> parse_page_bundles(std::string_view text) {
  std::vector<PageBundle> bundles;
  // Kept across the whole list, so two different bundles cannot share a part either.
  std::set<std::string, std::less<>> seen_parts;
  std::set<std::string, std::less<>> seen_bundles;
  std::size_t line_number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // A last line without a newline gives npos: substr then takes the rest and all the text is
    // removed, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line_number;
    const auto where = "line " + std::to_string(line_number) + ": ";
    if (line.empty() || line.front() == '#') continue;
    if (line.starts_with(kBundleKeyword)) {
      const std::string path(trimmed(line.substr(kBundleKeyword.size())));
      // A bundle is known to be empty only once the next one starts, so the line number reported
      // is the next bundle's; the check after the loop covers the last bundle.
      if (!bundles.empty() && bundles.back().parts.empty()) {
        return std::unexpected(where + "bundle " + bundles.back().path + " has no parts");
      }
      if (!seen_bundles.insert(path).second) {
        return std::unexpected(where + "bundle " + path + " is named twice");
      }
      bundles.push_back({path, {}});
      continue;
    }
    if (bundles.empty()) {
      return std::unexpected(where + std::string(line) + " is listed before any bundle");
    }
    if (!seen_parts.insert(std::string(line)).second) {
      return std::unexpected(where + std::string(line) + " is listed twice");
    }
    bundles.back().parts.emplace_back(line);
  }
  if (!bundles.empty() && bundles.back().parts.empty()) {
    return std::unexpected("bundle " + bundles.back().path + " has no parts");
  }
  return bundles;
}

std::string page_bundle_marker(std::string_view part) {
  return "// ---- part: " + std::string(part) + "\n";
}

std::expected<std::string, std::string> join_page_bundle(
    const PageBundle& bundle,
    const std::function<std::optional<std::string>(const std::string&)>& read_part) {
  std::string joined;
  for (const auto& part : bundle.parts) {
    const auto text = read_part(part);
    if (!text) return std::unexpected(bundle.path + ": part " + part + " is missing");
    joined += page_bundle_marker(part);
    joined += *text;
    // Without this newline the next marker would continue the part's last line.
    if (!text->empty() && text->back() != '\n') joined += '\n';
  }
  return joined;
}

std::vector<PageScript> page_scripts(std::string_view html) {
  std::vector<PageScript> scripts;
  // Tags are searched in the lowercase copy and text is cut from html; folding goes byte by byte,
  // so offsets fit both.
  const std::string folded = lower(html);
  std::size_t at = 0;
  while ((at = folded.find("<script", at)) != std::string::npos) {
    const auto tag_end = folded.find('>', at);
    if (tag_end == std::string::npos) break;
    const auto close = folded.find("</script", tag_end);
    if (close == std::string::npos) break;
    const std::string_view tag = std::string_view(folded).substr(at, tag_end - at);
    PageScript script;
    // The space required before src keeps attributes such as data-src from matching.
    for (const std::string_view space : {" ", "\t", "\n"}) {
      const auto src = tag.find(std::string(space) + "src=\"");
      if (src == std::string_view::npos) continue;
      // For a tag at 0 with src="a.js" one space after its name, src is 7 and value is 7 + 1 + 5 =
      // 13, where a.js begins.
      const auto value = at + src + space.size() + 5;
      const auto quote = folded.find('"', value);
      // With no closing quote inside the tag, the value ends at tag_end.
      script.src = std::string(html.substr(value, std::min(quote, tag_end) - value));
      break;
    }
    if (!script.src) script.text = std::string(html.substr(tag_end + 1, close - tag_end - 1));
    scripts.push_back(std::move(script));
    // Continues from the closing tag, so text inside a script is not searched for further tags.
    at = close;
  }
  return scripts;
}

}  // namespace vemra::shell
