#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "host/editor_state.h"
#include "host/shell/sealed_bytes.h"

namespace vemra {

// Every workbook file the host reads is read whole, up to this many bytes.
inline constexpr std::size_t kWorkbookSizeLimit = 67'108'864;
inline constexpr const char* kWorkbookTooLarge = "This build supports workbooks up to 64 MB.";
inline constexpr const char* kUnknownToken = "Choose a workbook in the file dialog first.";
inline constexpr const char* kUnknownSaveToken = "The save destination is unavailable.";

// The whole content of a regular file of at most kWorkbookSizeLimit bytes, in
// a sealed memory file the system filled (the host never holds the bytes);
// otherwise the system error text, the size message or a refusal of anything
// that is not a regular file (pipes and devices are never waited on).
std::expected<shell::SealedBytes, std::string> read_workbook_file(
    const std::filesystem::path& path);

// SHA-256 of the bytes.
ContentHash content_hash(std::span<const std::uint8_t> bytes);
// The same of sealed bytes, read in bounded pieces; the system error text
// when they cannot be read.
std::expected<ContentHash, std::string> content_hash(const shell::SealedBytes& bytes);
// The same of the `count` sealed bytes from `offset`, which lie within them.
std::expected<ContentHash, std::string> content_hash(const shell::SealedBytes& bytes,
                                                     std::uint64_t offset, std::size_t count);
// content_hash of what read_workbook_file would read from the file at a path
// relative to an open folder (AT_FDCWD: the working folder), with the same
// refusals, read in fixed-size pieces instead of whole.
std::expected<ContentHash, std::string> workbook_file_hash_at(int folder_fd,
                                                              const std::filesystem::path& path);
// A digest as 64 lower-case hex digits.
std::string hex_text(const ContentHash& hash);

// A new file token (random version-4 UUID, lower case, 36 characters) standing
// for the entry; the system error text when no randomness is available.
std::expected<std::string, std::string> register_workbook(EditorState& state,
                                                          std::filesystem::path path, bool writable,
                                                          std::optional<ContentHash> hash);

// A copy of the token's entry, or kUnknownToken.
std::expected<WorkbookEntry, std::string> lookup_workbook(EditorState& state,
                                                          const std::string& token);

// Records what the host last wrote under the token; kUnknownSaveToken when the
// token is not registered.
std::expected<void, std::string> remember_written_hash(EditorState& state, const std::string& token,
                                                       const ContentHash& hash);

// What a file dialog answered as a local path: a plain path unchanged, a
// file address on this machine turned into its path; anything else refused.
std::expected<std::filesystem::path, std::string> dialog_path_to_local(const std::string& chosen);

}  // namespace vemra
