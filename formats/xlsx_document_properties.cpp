/*
 * Copies the document's title, property texts and creation time into the writer's property record.
 * Values are read leniently: a missing or mistyped one becomes empty text or 0, and an error is
 * returned only when the writer refuses the record. The record points into local strings, which
 * therefore stay alive until the writer has been called.
 */
#include "formats/xlsx_document_properties.h"

#include <cmath>
#include <ctime>

#include "formats/iso_date_time.h"
#include "formats/xlsx_text.h"

namespace vemra::formats {
namespace {

constexpr double kUnixEpochSerial = 25569;  // 1970-01-01 counted from 1899-12-30
constexpr double kSecondsPerDay = 86400;

std::string text_of(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  return found != object.end() && found->is_string()
             ? without_xml_controls(found->get_ref<const std::string&>())
             : std::string();
}

// Seconds since 1970 of an ISO date-time text; 0 (the writer's "now") for
// anything else, and for times before 1970, which the file cannot hold.
std::time_t creation_time(const nlohmann::json& document) {
  const auto found = document.find("createdAt");
  if (found == document.end() || !found->is_string()) return 0;
  const auto read = read_iso_date_time(found->get_ref<const std::string&>());
  if (!read) return 0;
  // The serial counts days, with the time of day as its fraction. Rounding absorbs the binary
  // error that truncation could turn into a second too few. A serial of 25570.5 gives 1.5 * 86400
  // = 129600.
  const double seconds = std::round((read->serial - kUnixEpochSerial) * kSecondsPerDay);
  return seconds > 0 ? static_cast<std::time_t>(seconds) : 0;
}

// The writer copies the texts, so these only need to outlive the call.
char* writable(std::string& text) {
  // Null leaves the property unset, where an empty text would still be a value.
  return text.empty() ? nullptr : text.data();
}

}  // namespace

std::expected<void, std::string> set_document_properties(lxw_workbook* workbook,
                                                         const nlohmann::json& document) {
  const auto properties_entry = document.find("properties");
  // A missing entry becomes a JSON null, for which text_of returns empty text. The reference keeps
  // the conditional's temporary alive to the end of the function.
  const nlohmann::json& properties =
      properties_entry != document.end() ? *properties_entry : nlohmann::json();
  std::string title = text_of(document, "title");
  std::string author = text_of(properties, "author");
  std::string subject = text_of(properties, "subject");
  std::string description = text_of(properties, "description");
  std::string keywords = text_of(properties, "keywords");
  std::string category = text_of(properties, "category");
  lxw_doc_properties written{};
  written.title = writable(title);
  written.author = writable(author);
  written.subject = writable(subject);
  written.comments = writable(description);
  written.keywords = writable(keywords);
  written.category = writable(category);
  written.created = creation_time(document);
  const lxw_error error = workbook_set_properties(workbook, &written);
  if (error != LXW_NO_ERROR) return std::unexpected(std::string(lxw_strerror(error)));
  return {};
}

}  // namespace vemra::formats
