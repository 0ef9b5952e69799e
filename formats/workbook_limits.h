#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vemra::formats {

// Limits of the workbooks this build exchanges, with the texts that name them.
// The first ones are shared word for word by the XLSX export and the import.
inline constexpr std::size_t kMinWorksheets = 1;
inline constexpr std::size_t kMaxWorksheets = 128;
inline constexpr std::uint64_t kMaxWorkbookCells = 250'000;
inline constexpr std::uint64_t kMaxRowIndex = 1'048'575;
inline constexpr std::uint64_t kMaxColumnIndex = 16'383;

inline constexpr std::string_view kWorksheetCountMessage =
    "The workbook must have between 1 and 128 worksheets.";
inline constexpr std::string_view kCellLimitMessage =
    "The workbook exceeds the 250,000-cell limit of this build.";
inline constexpr std::string_view kCellPositionMessage =
    "A cell lies outside the supported sheet dimensions.";

// Longest sheet name, in UTF-16 code units, as the page keeps it.
inline constexpr std::size_t kMaxSheetNameLength = 31;

// The most cells a formula here reads of one range, or fills with one array
// result: more give an error.
inline constexpr std::uint64_t kMaxFormulaAreaCells = 200'000;

// Longest cell text and formula text, in UTF-16 code units as other
// spreadsheet programs count them. A longer text is cut; a longer formula
// refuses the file.
inline constexpr std::size_t kMaxCellTextLength = 32'767;
inline constexpr std::size_t kMaxFormulaLength = 8'192;
inline constexpr std::string_view kCutTextWarning =
    "Some cell texts were longer than 32,767 characters and were cut to that length.";
// Bytes kept of one text or formula while it is read: more than the longest
// one can take even with every character escaped, so a text that reaches it
// is over its limit.
inline constexpr std::size_t kMaxReadTextBytes = 8 * kMaxCellTextLength;
inline constexpr std::size_t kMaxReadFormulaBytes = 8 * kMaxFormulaLength;

// The largest workbook document: what one entry of the program's own package
// may hold (the page's MAX_ENTRY, 128 MiB), the document as the page stores
// it there (its two-space print). Whatever opens can then be saved.
inline constexpr std::uint64_t kMaxWorkbookEntryBytes = 134'217'728;
// Room in that entry for what the page adds to an imported document besides
// its cells (each sheet's settings, the workbook's properties).
inline constexpr std::uint64_t kWorkbookEntryRoom = 1'048'576;

// What an import may make and do, whatever the file's size: the text its
// cells make in the package's workbook entry, so that a workbook that opens
// fits in it (250,000 texts of 350 characters fill it); the steps it takes
// over elements and cells; the room its tables keep, each entry counting its
// text and what holding it costs besides (its string, its record and the
// slack of a growing list); and the bytes of one XML token (a tag or comment
// the parser must hold whole).
inline constexpr std::uint64_t kMaxDocumentTextBytes = kMaxWorkbookEntryBytes - kWorkbookEntryRoom;
inline constexpr std::uint64_t kMaxImportSteps = 64 * kMaxWorkbookCells;
inline constexpr std::uint64_t kMaxTableBytes = kMaxDocumentTextBytes;
inline constexpr std::uint64_t kTableEntryBytes = 96;
inline constexpr std::uint64_t kMaxXmlTokenBytes = 4 * 1024 * 1024;
inline constexpr std::string_view kWorkbookTooLargeMessage = "The workbook is too large to open.";

}  // namespace vemra::formats
