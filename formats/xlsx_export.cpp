#include "formats/xlsx_export.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <xlsxwriter.h>

#include "formats/cell_reference.h"
#include "formats/number_text.h"
#include "formats/private_temp_dir.h"
#include "formats/utf8.h"
#include "formats/workbook_limits.h"
#include "formats/xlsx_date_serial.h"
#include "formats/xlsx_defined_names.h"
#include "formats/xlsx_document_properties.h"
#include "formats/xlsx_formula.h"
#include "formats/xlsx_number_format.h"
#include "formats/xlsx_text.h"
#include "formats/xlsx_written_parts.h"

namespace vemra::formats {
namespace {

constexpr double kMinFontSize = 1;
constexpr double kMaxFontSize = 409;
constexpr std::uint64_t kMaxCellIndex = 4'294'967'295;

struct WorkbookFree {
  void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookHandle = std::unique_ptr<lxw_workbook, WorkbookFree>;

std::optional<std::string_view> number_format_code(std::string_view name) {
  static const std::map<std::string_view, std::string_view> kCodes = {
      {"text", "@"},
      {"date", "yyyy-mm-dd"},
      {"shortDate", "yyyy-mm-dd"},
      {"time", "h:mm:ss"},
      {"number", "0.00"},
      {"percent", "0.00%"},
      {"longDate", "dddd, mmmm d, yyyy"},
      {"dateTime", "yyyy-mm-dd hh:mm:ss"},
      {"scientific", "0.00E+00"},
      // Any number but zero shows TRUE, as the editor shows it.
      {"boolean", "\"TRUE\";\"TRUE\";\"FALSE\""},
  };
  const auto found = kCodes.find(name);
  if (found == kCodes.end()) return std::nullopt;
  return found->second;
}

std::optional<lxw_color_t> hex_colour(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  lxw_color_t colour = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const char c = text[i];
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    colour = colour * 16 + static_cast<lxw_color_t>(digit);
  }
  // The writer reads 0 as "no colour"; black has its own marker.
  return colour == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : colour;
}

bool is_true(const nlohmann::json& style, const char* key) {
  const auto found = style.find(key);
  return found != style.end() && found->is_boolean() && found->get<bool>();
}

// The parts of a cell style that reach the file, read leniently.
struct CellFormat {
  std::optional<lxw_color_t> text_colour, fill_colour;
  bool bold = false, italic = false, wrap = false;
  std::optional<double> font_size;
  std::string font_family;
  std::optional<std::string_view> number_format;

  // Whether the cell's number is a day number (not a duration or a plain number).
  bool shows_calendar_date() const {
    if (!number_format) return false;
    return counts_calendar_days(classify_number_format(0, *number_format));
  }

  static CellFormat of(const nlohmann::json& style) {
    CellFormat format;
    if (!style.is_object()) return format;
    if (const auto it = style.find("textColor"); it != style.end())
      format.text_colour = hex_colour(*it);
    if (const auto it = style.find("fillColor"); it != style.end())
      format.fill_colour = hex_colour(*it);
    format.bold = is_true(style, "bold");
    format.italic = is_true(style, "italic");
    format.wrap = is_true(style, "wrap") || is_true(style, "wrapText");
    if (const auto it = style.find("fontSize"); it != style.end() && it->is_number()) {
      const double size = it->get<double>();
      if (size >= kMinFontSize && size <= kMaxFontSize) format.font_size = size;
    }
    if (const auto it = style.find("fontFamily"); it != style.end() && it->is_string()) {
      format.font_family = it->get<std::string>();
    }
    if (const auto it = style.find("numFormat"); it != style.end() && it->is_string()) {
      format.number_format = number_format_code(it->get_ref<const std::string&>());
    }
    return format;
  }

  // Equal formats share one key, so the writer gets one format object each.
  std::string key() const {
    std::string key;
    key += text_colour ? std::to_string(*text_colour) : "-";
    key += '|';
    key += fill_colour ? std::to_string(*fill_colour) : "-";
    key += bold ? "|b" : "|";
    key += italic ? "|i" : "|";
    key += wrap ? "|w|" : "||";
    key += font_size ? std::to_string(*font_size) : "-";
    key += '|' + std::string(number_format.value_or("")) + '|' + font_family;
    return key;
  }
};

// Hands out one writer format per distinct cell format.
class FormatCache {
 public:
  explicit FormatCache(lxw_workbook* workbook) : workbook_(workbook) {}

  lxw_format* get(const CellFormat& wanted) {
    auto [entry, added] = formats_.try_emplace(wanted.key(), nullptr);
    if (!added) return entry->second;
    lxw_format* format = workbook_add_format(workbook_);
    if (!format) return nullptr;
    if (wanted.text_colour) format_set_font_color(format, *wanted.text_colour);
    if (wanted.fill_colour) {
      format_set_pattern(format, LXW_PATTERN_SOLID);
      format_set_bg_color(format, *wanted.fill_colour);
    }
    if (wanted.bold) format_set_bold(format);
    if (wanted.italic) format_set_italic(format);
    if (wanted.wrap) format_set_text_wrap(format);
    if (wanted.font_size) format_set_font_size(format, *wanted.font_size);
    if (!wanted.font_family.empty()) format_set_font_name(format, wanted.font_family.c_str());
    if (wanted.number_format)
      format_set_num_format(format, std::string(*wanted.number_format).c_str());
    entry->second = format;
    return format;
  }

 private:
  lxw_workbook* workbook_;
  std::map<std::string, lxw_format*> formats_;  // owned by the workbook
};

std::optional<std::uint64_t> cell_index(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    const auto index = value.get<std::uint64_t>();
    return index <= kMaxCellIndex ? std::optional(index) : std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto index = value.get<std::int64_t>();
    if (index >= 0 && static_cast<std::uint64_t>(index) <= kMaxCellIndex) {
      return static_cast<std::uint64_t>(index);
    }
  }
  return std::nullopt;
}

bool is_nonempty_text(const nlohmann::json& value) {
  return value.is_string() && !value.get_ref<const std::string&>().empty();
}

std::expected<void, std::string> writer_status(lxw_error error) {
  if (error == LXW_NO_ERROR) return {};
  return std::unexpected(std::string(lxw_strerror(error)));
}

// The errors a cell of the file can hold; other error texts of ours stay text.
bool is_file_error(const std::string& text) {
  static const std::set<std::string, std::less<>> kErrors = {
      "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
  return kErrors.contains(text);
}

// The library writes numbers with 16 significant digits (as "%.16G"), which
// loses some doubles: 0.1 + 0.2 would read back as 0.3. A number whose
// shortest exact text is another gets that text once the file is written.
void keep_exact_number(CellRewrite& rewrite, double value) {
  std::array<char, 32> written{};
  const auto [end, error] = std::to_chars(written.data(), written.data() + written.size(), value,
                                          std::chars_format::general, 16);
  std::string library(written.data(), error == std::errc() ? end : written.data());
  for (char& c : library) c = c == 'e' ? 'E' : c;
  if (std::string exact = shortest_decimal_text(value); exact != library) rewrite.value = exact;
}

// What the writer is handed for one cell: its position, format and the
// rewrite of the written cell, kept only when it changes something.
struct CellTarget {
  lxw_worksheet* sheet;
  lxw_row_t row;
  lxw_col_t column;
  lxw_format* format;
  bool shows_date;
  CellRewrite rewrite;
  // The last cell a spilling formula's result covers; none for any other cell.
  std::optional<std::pair<lxw_row_t, lxw_col_t>> spill_end = std::nullopt;
  // A formula that reads several values without spilling, which readers
  // computing cell by cell would read at its own row or column instead.
  bool array_over_own_cell = false;

  // The number as the file counts it.
  double file_number(double value) const {
    return shows_date ? xlsx_serial_from_ours(value) : value;
  }
};

// A formula's text result as the file stores it; an error the file knows is
// marked as one.
std::string text_result(CellRewrite& rewrite, const nlohmann::json& result) {
  std::string shown = result.get<std::string>();
  if (is_file_error(shown)) {
    rewrite.type = ResultType::error;
  } else {
    cut_to_utf16_length(shown, kMaxCellTextLength);
  }
  return escape_xlsx_text(shown);
}

// A spilling formula as a dynamic array formula over the area its result
// covers, and one marked so as an array formula over its own cell, with the
// result at its own cell; the library takes only a number for that, so any
// other result is put in once the file is written. The one-cell form is not
// dynamic: programs that spill would spill a bare range written so.
std::expected<void, std::string> write_array_formula(CellTarget& cell, const char* text,
                                                     const nlohmann::json* result) {
  double number = 0;
  if (result && result->is_number()) {
    number = cell.file_number(result->get<double>());
    keep_exact_number(cell.rewrite, number);
  } else if (result && result->is_boolean()) {
    cell.rewrite.type = ResultType::logical;
    cell.rewrite.value = result->get<bool>() ? "1" : "0";
  } else if (result && result->is_string()) {
    const std::string shown = text_result(cell.rewrite, *result);
    if (!cell.rewrite.type) cell.rewrite.type = ResultType::text;
    cell.rewrite.value = xml_text(shown);
  }
  if (cell.array_over_own_cell) {
    return writer_status(worksheet_write_array_formula_num(
        cell.sheet, cell.row, cell.column, cell.row, cell.column, text, cell.format, number));
  }
  const auto [last_row, last_column] = *cell.spill_end;
  return writer_status(worksheet_write_dynamic_array_formula_num(
      cell.sheet, cell.row, cell.column, last_row, last_column, text, cell.format, number));
}

// A formula with the result our engine computed as its cached value, which
// readers that do not recalculate (previews, phones, grading scripts) show;
// the file still asks for a full calculation on load. Without a result the
// writer's 0 stands in.
std::expected<void, std::string> write_formula(CellTarget& cell, const std::string& formula,
                                               const nlohmann::json* result) {
  const std::string written = add_xlsx_name_prefixes(formula);
  const char* text = written.c_str();
  if (cell.spill_end || cell.array_over_own_cell) return write_array_formula(cell, text, result);
  if (result && result->is_number()) {
    const double number = cell.file_number(result->get<double>());
    keep_exact_number(cell.rewrite, number);
    return writer_status(
        worksheet_write_formula_num(cell.sheet, cell.row, cell.column, text, cell.format, number));
  }
  if (result && result->is_boolean()) {
    cell.rewrite.type = ResultType::logical;
    return writer_status(worksheet_write_formula_str(cell.sheet, cell.row, cell.column, text,
                                                     cell.format, result->get<bool>() ? "1" : "0"));
  }
  if (result && result->is_string()) {
    return writer_status(worksheet_write_formula_str(cell.sheet, cell.row, cell.column, text,
                                                     cell.format,
                                                     text_result(cell.rewrite, *result).c_str()));
  }
  return writer_status(
      worksheet_write_formula(cell.sheet, cell.row, cell.column, text, cell.format));
}

std::expected<void, std::string> write_value(CellTarget& cell, const nlohmann::json& record,
                                             bool styled) {
  if (const auto f = record.find("f"); f != record.end() && is_nonempty_text(*f)) {
    const auto cached = record.find("cached");
    return write_formula(cell, f->get_ref<const std::string&>(),
                         cached == record.end() ? nullptr : &*cached);
  }
  if (const auto v = record.find("v"); v != record.end()) {
    if (v->is_boolean()) {
      return writer_status(
          worksheet_write_boolean(cell.sheet, cell.row, cell.column, v->get<bool>(), cell.format));
    }
    if (v->is_number()) {
      const double number = cell.file_number(v->get<double>());
      keep_exact_number(cell.rewrite, number);
      return writer_status(
          worksheet_write_number(cell.sheet, cell.row, cell.column, number, cell.format));
    }
    if (is_nonempty_text(*v)) {
      const std::string text = escape_xlsx_text(v->get_ref<const std::string&>());
      return writer_status(
          worksheet_write_string(cell.sheet, cell.row, cell.column, text.c_str(), cell.format));
    }
  }
  if (styled) {
    return writer_status(worksheet_write_blank(cell.sheet, cell.row, cell.column, cell.format));
  }
  return {};
}

std::optional<std::uint64_t> positive_count(const nlohmann::json& spill, const char* key) {
  const auto found = spill.find(key);
  if (found == spill.end()) return std::nullopt;
  const auto count = cell_index(*found);
  return count && *count > 0 ? count : std::nullopt;
}

// The last cell of the area a formula's result spills over (`spill`: its rows
// and columns from the formula's cell), when the formula spills. Each cell of
// an area is written, so the areas' cells beside their formulas, counted in
// `spilled`, are held to the cell limit as the entries are.
std::expected<std::optional<std::pair<lxw_row_t, lxw_col_t>>, std::string> spill_end(
    const nlohmann::json& record, std::uint64_t row, std::uint64_t column, std::uint64_t& spilled) {
  const auto f = record.find("f");
  const auto spill = record.find("spill");
  if (f == record.end() || !is_nonempty_text(*f) || spill == record.end() || !spill->is_object()) {
    return std::nullopt;
  }
  const auto rows = positive_count(*spill, "rows");
  const auto columns = positive_count(*spill, "cols");
  if (!rows || !columns) return std::nullopt;
  if (row + *rows - 1 > kMaxRowIndex || column + *columns - 1 > kMaxColumnIndex) {
    return std::unexpected(std::string(kCellPositionMessage));
  }
  if (*rows > kMaxWorkbookCells / *columns || *rows * *columns - 1 > kMaxWorkbookCells - spilled) {
    return std::unexpected(std::string(kCellLimitMessage));
  }
  spilled += *rows * *columns - 1;
  return std::pair{static_cast<lxw_row_t>(row + *rows - 1),
                   static_cast<lxw_col_t>(column + *columns - 1)};
}

// The library fills the rest of an array formula's area with zeros; those
// cells are blank until their own entries give them their values.
std::expected<void, std::string> blank_spilled_cells(const CellTarget& anchor, lxw_format* plain) {
  const auto [last_row, last_column] = *anchor.spill_end;
  for (lxw_row_t row = anchor.row; row <= last_row; ++row) {
    for (lxw_col_t column = anchor.column; column <= last_column; ++column) {
      if (row == anchor.row && column == anchor.column) continue;
      if (auto blank = writer_status(worksheet_write_blank(anchor.sheet, row, column, plain));
          !blank) {
        return blank;
      }
    }
  }
  return {};
}

std::expected<void, std::string> write_cell(lxw_worksheet* sheet, FormatCache& formats,
                                            const nlohmann::json& entry, SheetRewrites& rewrites,
                                            std::uint64_t& spilled) {
  if (!entry.is_array() || entry.empty()) return std::unexpected("Invalid cell row.");
  const auto row = cell_index(entry[0]);
  if (!row) return std::unexpected("Invalid cell row.");
  const auto column = entry.size() > 1 ? cell_index(entry[1]) : std::nullopt;
  if (!column) return std::unexpected("Invalid cell column.");
  if (*row > kMaxRowIndex || *column > kMaxColumnIndex)
    return std::unexpected(std::string(kCellPositionMessage));
  if (entry.size() < 3 || !entry[2].is_object()) return {};
  const nlohmann::json& record = entry[2];

  const auto style = record.find("s");
  const bool styled = style != record.end() && style->is_object();
  const CellFormat wanted = styled ? CellFormat::of(*style) : CellFormat{};
  CellTarget cell{sheet,
                  static_cast<lxw_row_t>(*row),
                  static_cast<lxw_col_t>(*column),
                  styled ? formats.get(wanted) : nullptr,
                  wanted.shows_calendar_date(),
                  {}};
  auto spill = spill_end(record, *row, *column, spilled);
  if (!spill) return std::unexpected(spill.error());
  cell.spill_end = *spill;
  const auto array_mark = record.find("arrayFormula");
  cell.array_over_own_cell = !cell.spill_end && array_mark != record.end() && *array_mark == true;
  auto written = write_value(cell, record, styled);
  if (written && cell.spill_end) written = blank_spilled_cells(cell, formats.get(CellFormat{}));
  // A later entry for the same cell replaces the earlier one, rewrite and all.
  const std::string reference = column_letters(*column) + std::to_string(*row + 1);
  if (cell.rewrite.type || cell.rewrite.value) {
    rewrites[reference] = std::move(cell.rewrite);
  } else if (!rewrites.empty()) {
    rewrites.erase(reference);
  }
  return written;
}

bool is_spilling_formula(const nlohmann::json& entry) {
  if (!entry.is_array() || entry.size() < 3 || !entry[2].is_object()) return false;
  const auto spill = entry[2].find("spill");
  return spill != entry[2].end() && spill->is_object();
}

std::expected<void, std::string> write_sheets(lxw_workbook* workbook, const nlohmann::json& sheets,
                                              std::vector<SheetRewrites>& rewrites) {
  FormatCache formats(workbook);
  std::uint64_t cell_total = 0, spilled = 0;
  for (const nlohmann::json& sheet : sheets) {
    const auto name = sheet.is_object() ? sheet.find("name") : sheet.end();
    if (!sheet.is_object() || name == sheet.end() || !name->is_string()) {
      return std::unexpected("Worksheet has no name.");
    }
    const auto cells = sheet.find("cells");
    if (cells == sheet.end() || !cells->is_array())
      return std::unexpected("Worksheet has no cells array.");
    cell_total += cells->size();
    if (cell_total > kMaxWorkbookCells) return std::unexpected(std::string(kCellLimitMessage));

    const std::string& title = name->get_ref<const std::string&>();
    if (auto named = writer_status(workbook_validate_sheet_name(workbook, title.c_str())); !named) {
      return named;
    }
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, title.c_str());
    if (!worksheet)
      return std::unexpected(std::string(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)));
    SheetRewrites& sheet_rewrites = rewrites.emplace_back();
    // Spilling formulas first: the cells of their areas are written after them.
    for (const bool spilling : {true, false}) {
      for (const nlohmann::json& entry : *cells) {
        if (is_spilling_formula(entry) != spilling) continue;
        if (auto written = write_cell(worksheet, formats, entry, sheet_rewrites, spilled); !written)
          return written;
      }
    }
  }
  return {};
}

std::expected<std::vector<std::uint8_t>, std::string> read_whole_file(
    const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  if (file.bad()) return std::unexpected("The XLSX file could not be read back.");
  return bytes;
}

std::expected<std::vector<std::uint8_t>, std::string> export_through(
    const PrivateTempDir& folder, const nlohmann::json& document) {
  const std::string file = (folder.path() / "workbook.xlsx").string();
  std::string scratch = folder.path().string();
  lxw_workbook_options options{};
  options.tmpdir = scratch.data();
  WorkbookHandle workbook(workbook_new_opt(file.c_str(), &options));
  if (!workbook) return std::unexpected(std::string(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)));
  if (auto described = set_document_properties(workbook.get(), document); !described) {
    return std::unexpected(described.error());
  }
  std::vector<SheetRewrites> rewrites;
  if (auto written = write_sheets(workbook.get(), document.at("sheets"), rewrites); !written) {
    return std::unexpected(written.error());
  }
  // workbook_close writes the file and frees the workbook either way.
  if (auto closed = writer_status(workbook_close(workbook.release())); !closed) {
    return std::unexpected(closed.error());
  }
  if (auto rewritten = rewrite_written_file(file, rewrites, xlsx_defined_names(document));
      !rewritten) {
    return std::unexpected(rewritten.error());
  }
  return read_whole_file(file);
}

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> export_xlsx(const nlohmann::json& document) {
  try {
    const auto sheets = document.is_object() ? document.find("sheets") : document.end();
    if (sheets == document.end() || !sheets->is_array())
      return std::unexpected("Workbook has no sheets.");
    if (sheets->size() < kMinWorksheets || sheets->size() > kMaxWorksheets) {
      return std::unexpected(std::string(kWorksheetCountMessage));
    }
    // This writer only writes to a named file: a private folder holds it and
    // the writer's own scratch files, and goes away with everything in it.
    auto folder = PrivateTempDir::create();
    if (!folder.has_value()) return std::unexpected(folder.error());
    return export_through(folder.value(), document);
  } catch (const std::bad_alloc&) {
    return std::unexpected("There is not enough memory to write this workbook.");
  } catch (const std::exception& error) {
    return std::unexpected(error.what());
  }
}

}  // namespace vemra::formats
