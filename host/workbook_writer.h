#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <variant>

#include "host/editor_state.h"
#include "host/shell/sealed_bytes.h"

namespace vemra {

// The padded Base64 length of the largest workbook (64 MiB).
inline constexpr std::size_t kMaxBase64Length = 89'478'488;

inline constexpr const char* kSourceIsReadOnly = "Save a copy to preserve the source workbook.";
inline constexpr const char* kNoWorkbookData = "No workbook was provided.";
inline constexpr const char* kNoFileData = "No file data was provided.";
inline constexpr const char* kNotADocument = "The workbook sent is not a readable document.";
inline constexpr const char* kBase64TooLong = "The workbook exceeds 64 MB.";
inline constexpr const char* kNotBase64 = "The file data is not valid Base64.";
inline constexpr const char* kNoLongerRegular = "The destination is no longer a regular file.";
inline constexpr const char* kChangedOnDisk =
    "The file changed on disk. Reopen it or choose a new name.";
inline constexpr const char* kMissingFolder = "Missing destination folder.";
inline constexpr const char* kPersistFailed = "failed to persist temporary file: ";

// The file as the page sent it: its bytes, their Base64 text, or none.
using FileData = std::variant<std::monostate, shell::SealedBytes, std::string_view>;

// Writes the file that the token stands for, serialised with every other
// write: XLSX made from `data`, or from the document's JSON text sent as the
// page's bytes; any other format from the page's bytes. The
// target must still hold what the host last read or wrote there (or still not
// exist); it is then replaced whole through a temporary file, or left as it
// was on any failure. Answers null.
std::expected<nlohmann::json, std::string> write_workbook_file(EditorState& state,
                                                               const std::string& token,
                                                               const nlohmann::json& data,
                                                               FileData file);

}  // namespace vemra
