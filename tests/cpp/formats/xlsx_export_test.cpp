#include "formats/xlsx_export.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "formats/workbook_import.h"
#include "formats/zip_archive.h"

namespace vemra::formats {
namespace {

using nlohmann::json;

// Points the temporary folder at a fresh directory so each test can see that
// the export leaves nothing behind.
class XlsxExport : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = std::filesystem::temp_directory_path() /
               ("vemra-export-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch_);
    if (const char* tmp = std::getenv("TMPDIR")) saved_ = tmp;
    ::setenv("TMPDIR", scratch_.c_str(), 1);
  }
  void TearDown() override {
    EXPECT_TRUE(std::filesystem::is_empty(scratch_)) << "temporary files left behind";
    if (saved_) {
      ::setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    std::filesystem::remove_all(scratch_);
  }

  std::filesystem::path scratch_;
  std::optional<std::string> saved_;
};

std::vector<std::uint8_t> export_ok(const json& document) {
  auto result = export_xlsx(document);
  EXPECT_TRUE(result.has_value()) << (result.has_value() ? "" : result.error());
  return result.has_value() ? result.value() : std::vector<std::uint8_t>();
}

std::string entry_text(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  auto archive = ZipArchive::open(bytes);
  if (!archive.has_value()) return "";
  const auto index = archive.value().find(name);
  if (!index) return "";
  std::string text;
  InflateBudget budget(1 << 24);
  (void)archive.value().stream_entry(
      *index, budget, [&](std::string_view chunk) -> std::expected<void, std::string> {
        text += chunk;
        return {};
      });
  return text;
}

TEST_F(XlsxExport, WritesSheetsValuesAndFormulasThatReadBack) {
  const json document = json::parse(R"J({"sheets":[
    {"name":"Marks","cells":[
      [0,0,{"v":"Name"}], [0,1,{"v":42.5}], [0,2,{"v":true}],
      [1,0,{"f":"=SUM(B1:B3)","v":7}], [1,1,{"v":"=not a formula"}],
      [2,0,{"v":""}], [2,1,{"v":45000,"s":{"numFormat":"dateTime"}}],
      [1048575,16383,{"v":1}]
    ]},
    {"name":"Second sheet","cells":[]}
  ]})J");
  const auto bytes = export_ok(document);
  auto imported = import_workbook(bytes, "xlsx", "Back");
  ASSERT_TRUE(imported.has_value()) << imported.error();
  const json& sheets = imported.value()["sheets"];
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0]["name"], "Marks");
  EXPECT_EQ(sheets[1]["name"], "Second sheet");
  EXPECT_EQ(sheets[0]["cells"], json::parse(R"J([
    [0,0,{"v":"Name","s":{"numFormat":"text"}}], [0,1,{"v":42.5}], [0,2,{"v":true}],
    [1,0,{"f":"=SUM(B1:B3)"}], [1,1,{"v":"=not a formula","s":{"numFormat":"text"}}],
    [2,1,{"v":45000,"s":{"numFormat":"dateTime"}}],
    [1048575,16383,{"v":1}]
  ])J"));
}

// Each formula's computed result is its cached value, with the cell type of
// the result; the file still asks readers to calculate it all on load.
TEST_F(XlsxExport, WritesComputedResultsAsCachedValues) {
  const json document = json::parse(R"J({"sheets":[
    {"name":"S","cells":[
      [0,0,{"f":"=AVERAGE(B1:C1)","cached":2.5}], [0,1,{"v":2}], [0,2,{"v":3}],
      [1,0,{"f":"=IF(B1>1,\"pass\",\"fail\")","cached":"pass","s":{"bold":true}}],
      [1,1,{"f":"=B1>1","cached":true}], [1,2,{"f":"=B1<1","cached":false,"s":{"bold":true}}],
      [1,3,{"f":"=1/0","cached":"#DIV/0!"}], [1,4,{"f":"=A1","cached":"#CYCLE!"}],
      [1,5,{"f":"=SUM(B1)"}], [1,6,{"f":"=B1>1","cached":true}], [1,6,{"f":"=\"t\"","cached":"t"}]
    ]},
    {"name":"T","cells":[[0,0,{"f":"=NA()","cached":"#N/A"}]]}
  ]})J");
  const auto bytes = export_ok(document);
  const std::string first = entry_text(bytes, "xl/worksheets/sheet1.xml");
  const std::string second = entry_text(bytes, "xl/worksheets/sheet2.xml");
  for (const std::string cell : {
           "<c r=\"A1\"><f>AVERAGE(B1:C1)</f><v>2.5</v></c>",
           "<c r=\"A2\" s=\"1\" t=\"str\"><f>IF(B1&gt;1,\"pass\",\"fail\")</f><v>pass</v></c>",
           "<c r=\"B2\" t=\"b\"><f>B1&gt;1</f><v>1</v></c>",
           "<c r=\"C2\" s=\"1\" t=\"b\"><f>B1&lt;1</f><v>0</v></c>",
           "<c r=\"D2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>",
           // No such error in the file format: the text stays text.
           "<c r=\"E2\" t=\"str\"><f>A1</f><v>#CYCLE!</v></c>",
           "<c r=\"F2\"><f>SUM(B1)</f><v>0</v></c>",
           "<c r=\"G2\" t=\"str\"><f>\"t\"</f><v>t</v></c>",
       }) {
    EXPECT_NE(first.find(cell), std::string::npos) << cell << "\n" << first;
  }
  EXPECT_NE(second.find("<c r=\"A1\" t=\"e\"><f>NA()</f><v>#N/A</v></c>"), std::string::npos)
      << second;
  EXPECT_NE(entry_text(bytes, "xl/workbook.xml").find("fullCalcOnLoad=\"1\""), std::string::npos);
}

TEST_F(XlsxExport, WritesTheCellFormatsOfTheStyle) {
  const json document = json::parse(R"J({"sheets":[{"name":"S","cells":[
    [0,0,{"v":1,"s":{"textColor":"#FF0000","fillColor":"#00ff00","bold":true,"italic":true,
                      "wrap":true,"fontSize":14,"fontFamily":"Noto Serif","numFormat":"percent"}}],
    [0,1,{"v":2,"s":{"numFormat":"longDate","wrapText":true,"textColor":"#000000"}}],
    [0,2,{"v":3,"s":{"numFormat":"currency","fontSize":410,"bold":"yes","textColor":"red"}}],
    [0,3,{"s":{"fillColor":"#123456"}}],
    [0,4,{}],
    [0,5,{"v":""}]
  ]}]})J");
  const auto bytes = export_ok(document);
  const std::string styles = entry_text(bytes, "xl/styles.xml");
  const std::string sheet = entry_text(bytes, "xl/worksheets/sheet1.xml");
  EXPECT_NE(styles.find("formatCode=\"0.00%\""), std::string::npos) << styles;
  EXPECT_NE(styles.find("formatCode=\"dddd, mmmm d, yyyy\""), std::string::npos);
  EXPECT_NE(styles.find("FFFF0000"), std::string::npos);
  EXPECT_NE(styles.find("FF00FF00"), std::string::npos);
  EXPECT_NE(styles.find("FF123456"), std::string::npos);
  EXPECT_NE(styles.find("FF000000"), std::string::npos);
  EXPECT_NE(styles.find("<b/>"), std::string::npos);
  EXPECT_NE(styles.find("<i/>"), std::string::npos);
  EXPECT_NE(styles.find("wrapText=\"1\""), std::string::npos);
  EXPECT_NE(styles.find("<sz val=\"14\"/>"), std::string::npos);
  EXPECT_NE(styles.find("Noto Serif"), std::string::npos);
  EXPECT_EQ(styles.find("410"), std::string::npos);
  // The style-only cell is a blank carrying its fill; the bare ones are not written.
  EXPECT_NE(sheet.find("<c r=\"D1\" s="), std::string::npos) << sheet;
  EXPECT_EQ(sheet.find("r=\"E1\""), std::string::npos);
  EXPECT_EQ(sheet.find("r=\"F1\""), std::string::npos);
  // currency has no format code of its own: General.
  EXPECT_EQ(styles.find("\"$\""), std::string::npos);
}

TEST_F(XlsxExport, RefusesDocumentsOutsideItsLimits) {
  json many = {{"sheets", json::array()}};
  for (int n = 0; n < 129; ++n) {
    many["sheets"].push_back({{"name", "S" + std::to_string(n)}, {"cells", json::array()}});
  }
  json too_many_cells =
      json::parse(R"J({"sheets":[{"name":"A","cells":[]},{"name":"B","cells":[]}]})J");
  too_many_cells["sheets"][0]["cells"] = json::array();
  for (int n = 0; n < 200'000; ++n)
    too_many_cells["sheets"][0]["cells"].push_back(json::array({n, 0}));
  for (int n = 0; n < 50'001; ++n)
    too_many_cells["sheets"][1]["cells"].push_back(json::array({n, 0}));

  const struct {
    json document;
    const char* message;
  } cases[] = {
      {json::parse("{}"), "Workbook has no sheets."},
      {json::parse(R"J({"sheets":{}})J"), "Workbook has no sheets."},
      {json::parse("[]"), "Workbook has no sheets."},
      {json::parse(R"J({"sheets":[]})J"), "The workbook must have between 1 and 128 worksheets."},
      {many, "The workbook must have between 1 and 128 worksheets."},
      {json::parse(R"J({"sheets":[{"cells":[]}]})J"), "Worksheet has no name."},
      {json::parse(R"J({"sheets":[{"name":3,"cells":[]}]})J"), "Worksheet has no name."},
      {json::parse(R"J({"sheets":[{"name":"S"}]})J"), "Worksheet has no cells array."},
      {too_many_cells, "The workbook exceeds the 250,000-cell limit of this build."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[3.0,0,{"v":1}]]}]})J"),
       "Invalid cell row."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[-1,0,{"v":1}]]}]})J"), "Invalid cell row."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[["1",0,{"v":1}]]}]})J"),
       "Invalid cell row."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[4294967296,0]]}]})J"), "Invalid cell row."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[0]]}]})J"), "Invalid cell column."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[0,0.5]]}]})J"), "Invalid cell column."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[1048576,0,{"v":1}]]}]})J"),
       "A cell lies outside the supported sheet dimensions."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[0,16384,{"v":1}]]}]})J"),
       "A cell lies outside the supported sheet dimensions."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[4294967295,0]]}]})J"),
       "A cell lies outside the supported sheet dimensions."},
  };
  for (const auto& c : cases) {
    auto result = export_xlsx(c.document);
    ASSERT_FALSE(result.has_value()) << c.message;
    EXPECT_EQ(result.error(), c.message) << c.document.dump().substr(0, 80);
  }
}

TEST_F(XlsxExport, PassesTheWritersSheetNameRefusalThrough) {
  for (const char* name : {"a/b", "Thirty-two characters long name!", "S"}) {
    const json document = {{"sheets", json::array({{{"name", "S"}, {"cells", json::array()}},
                                                   {{"name", name}, {"cells", json::array()}}})}};
    auto result = export_xlsx(document);
    ASSERT_FALSE(result.has_value()) << name;
    EXPECT_FALSE(result.error().empty());
  }
}

}  // namespace
}  // namespace vemra::formats
