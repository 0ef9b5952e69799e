/*
 * Tests how a paper size, an orientation, a title and a PDF flag from the page become a print job
 * for GTK. print_job_for() does the translation and returns a job or an error text, and most tests
 * call it directly. The last test sends the prepare_print command through the program's command
 * handler instead, and checks both the reply to the page and the jobs that reached the fake shell.
 * PDF jobs name the file printer, while ordinary prints leave the choice of printer to the dialog.
 */
#include "host/print_setup.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <map>

#include "fake_shell_context.h"
#include "host/commands.h"

namespace vemra {
namespace {

using testing::CapturedReply;
using testing::FakeShellContext;

std::map<std::string, std::string> settings_of(const shell::PrintJob& job) {
  // As a map the settings compare equal whatever order the job lists them in, and a comparison of
  // the whole map also catches entries nobody expected.
  return {job.settings.begin(), job.settings.end()};
}

struct PaperCase {
  const char* paper_size;
  const char* orientation;
  // The paper name expected in the job, such as iso_a4 for A4.
  const char* pwg;
  bool landscape;
};

class PrintPapers : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PrintPapers, TheDocumentsPaperBecomesTheJobsPaperWithoutMargins) {
  const auto& c = GetParam();
  const auto job =
      print_job_for({c.paper_size, c.orientation, "Marks", false}, "/tmp", "Print to File");
  ASSERT_TRUE(job) << job.error();
  EXPECT_EQ(job->paper, c.pwg);
  EXPECT_EQ(job->landscape, c.landscape);
  // The margin is expected to be zero for every paper in the table.
  EXPECT_EQ(job->margin_mm, 0);
  EXPECT_FALSE(settings_of(*job).contains(GTK_PRINT_SETTINGS_PRINTER))
      << "a print keeps the printer the dialog offers";
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintPapers,
                         ::testing::Values(PaperCase{"A4", "portrait", "iso_a4", false},
                                           PaperCase{"A4", "landscape", "iso_a4", true},
                                           PaperCase{"A3", "portrait", "iso_a3", false},
                                           PaperCase{"A5", "landscape", "iso_a5", true},
                                           PaperCase{"Letter", "landscape", "na_letter", true},
                                           PaperCase{"Legal", "portrait", "na_legal", false}),
                         [](const auto& info) {
                           // GoogleTest needs unique names made of letters, digits and
                           // underscores. The size alone would repeat A4, so the orientation is
                           // added, as in A4_landscape.
                           return std::string(info.param.paper_size) + "_" + info.param.orientation;
                         });

TEST(PrintSetup, RefusesPapersAndOrientationsItDoesNotKnow) {
  // Names must match exactly: a4 and Landscape differ from accepted values only in case and are
  // still refused. An empty orientation is an error too, not a default.
  for (const auto& [paper, orientation, error] :
       {std::tuple{"B5", "portrait", kUnknownPaper}, std::tuple{"a4", "portrait", kUnknownPaper},
        std::tuple{"A4", "Landscape", kUnknownOrientation},
        std::tuple{"A4", "", kUnknownOrientation}}) {
    const auto job = print_job_for({paper, orientation, "Marks", false}, "/tmp", "Print to File");
    ASSERT_FALSE(job) << paper << ' ' << orientation;
    EXPECT_EQ(job.error(), error);
  }
}

TEST(PrintSetup, APdfGoesToTheFilePrinterNamedAfterTheWorkbook) {
  // The title becomes a file name first and a URI second. The colon and the slash turn into
  // underscores, giving "Marks_ term 2_3", and then each space is written as %20. Left as it was,
  // the slash would point into another folder.
  const auto job = print_job_for({"Letter", "portrait", "Marks: term 2/3", true},
                                 "/home/student/Documents", "Ispis u datoteku");
  ASSERT_TRUE(job) << job.error();
  EXPECT_EQ(settings_of(*job), (std::map<std::string, std::string>{
                                   {GTK_PRINT_SETTINGS_PRINTER, "Ispis u datoteku"},
                                   {GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf"},
                                   {GTK_PRINT_SETTINGS_OUTPUT_URI,
                                    "file:///home/student/Documents/Marks_%20term%202_3.pdf"}}));
  // A title of nothing but spaces counts as untitled and falls back to Workbook.
  const auto untitled = print_job_for({"A4", "portrait", "  ", true}, "/tmp/out", "Print to File");
  ASSERT_TRUE(untitled);
  EXPECT_EQ(settings_of(*untitled)[GTK_PRINT_SETTINGS_OUTPUT_URI], "file:///tmp/out/Workbook.pdf");
}

TEST(PrintSetup, APrintProposesItsFileUnderTheWorkbooksNameInTheUsersFolder) {
  const auto job =
      print_job_for({"A4", "portrait", "Term marks", false}, "/home/ana", "Print to File");
  ASSERT_TRUE(job) << job.error();
  // The output format and the file URI are set for an ordinary print as well, so the file name is
  // ready if the user picks the file printer. Only the printer entry is absent compared with a PDF
  // job.
  EXPECT_EQ(settings_of(*job),
            (std::map<std::string, std::string>{
                {GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf"},
                {GTK_PRINT_SETTINGS_OUTPUT_URI, "file:///home/ana/Term%20marks.pdf"}}));
}

TEST(PrintSetup, TheCommandPreparesTheShellsNextPrintAndNamesThePrinter) {
  FakeShellContext shell;
  CapturedReply pdf;
  // The return value only tells that the command was recognised. Whether it succeeded is in the
  // captured reply.
  ASSERT_TRUE(handle_program_command(
      "prepare_print",
      {{"paperSize", "A4"}, {"orientation", "landscape"}, {"fileTitle", "Marks"}, {"pdf", true}},
      shell, pdf.reply()));
  ASSERT_TRUE(pdf.ok) << pdf.payload;
  // The page is told which printer the job names, or null when the dialog decides, as in the
  // second request.
  EXPECT_EQ(nlohmann::json::parse(pdf.payload),
            (nlohmann::json{{"printer", shell::file_printer_name()}}));
  CapturedReply print;
  ASSERT_TRUE(handle_program_command("prepare_print",
                                     {{"paperSize", "Letter"},
                                      {"orientation", "portrait"},
                                      {"fileTitle", "Marks"},
                                      {"pdf", false}},
                                     shell, print.reply()));
  EXPECT_EQ(nlohmann::json::parse(print.payload), (nlohmann::json{{"printer", nullptr}}));
  // Both jobs were handed to the shell in the order of the requests, the PDF first.
  ASSERT_EQ(shell.print_jobs.size(), 2u);
  EXPECT_TRUE(shell.print_jobs[0].landscape);
  EXPECT_EQ(settings_of(shell.print_jobs[0])[GTK_PRINT_SETTINGS_PRINTER],
            shell::file_printer_name());
  EXPECT_EQ(shell.print_jobs[1].paper, "na_letter");
  CapturedReply refused;
  // An unknown paper must be refused before the shell is given a job, so the count stays at the
  // two from above.
  handle_program_command("prepare_print",
                         {{"paperSize", "Tabloid"},
                          {"orientation", "portrait"},
                          {"fileTitle", "Marks"},
                          {"pdf", false}},
                         shell, refused.reply());
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.payload, kUnknownPaper);
  EXPECT_EQ(shell.print_jobs.size(), 2u) << "a refused request prepares nothing";
}

}  // namespace
}  // namespace vemra
