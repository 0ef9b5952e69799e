#!/usr/bin/python3
"""Writes the workbooks the import benchmark reads, into the folder given:
large.xlsx and large.ods with the same 250,000 cells (25,000 rows by 10
columns of numbers, repeated and unique texts, dates, logicals and formulas);
long-text.xlsx and long-text.ods with 250,000 unique texts of about 350
characters, close to the limit of the workbook document (what the program's
own package holds); and tiny.xlsx and tiny.ods with
one cell, for each program's fixed cost; and long-shared.xlsx, the long texts
as shared strings, as most spreadsheet programs save texts.

The XLSX is written by openpyxl (Debian's python3-openpyxl, hence the system
interpreter), which writes texts inline; long-shared.xlsx and the ODS are
written here directly, one element per cell.
"""

import datetime
import pathlib
import sys
import zipfile
from xml.sax.saxutils import escape, quoteattr

import openpyxl
from openpyxl.utils import get_column_letter

LARGE_ROWS = 25_000
LONG_TEXT = "x" * 340
FIRST_DAY = datetime.date(2024, 1, 1)


class Formula:
    def __init__(self, xlsx, ods):
        self.xlsx = xlsx
        self.ods = ods


def row_values(n):
    """The ten cells of row n (1-based)."""
    return [
        n,
        n * 1.25,
        f"Student {n % 500}",
        FIRST_DAY + datetime.timedelta(days=n % 365),
        n % 3 == 0,
        Formula(f"=A{n}*B{n}", f"of:=[.A{n}]*[.B{n}]"),
        f"Note for row {n}",
        (n * 7919 % 10007) / 100,
        Formula(f"=SUM(A{n}:B{n})", f"of:=SUM([.A{n}:.B{n}])"),
        n % 97,
    ]


def long_text_values(n):
    return [f"{n} {column} {LONG_TEXT}" for column in range(10)]


def write_xlsx(path, rows):
    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet("Marks")
    for row in rows:
        sheet.append([value.xlsx if isinstance(value, Formula) else value for value in row])
    book.save(path)


ODS_MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
"""
ODS_HEAD = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<office:document-content'
    ' xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
    ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
    ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
    ' xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.3">'
    '<office:body><office:spreadsheet><table:table table:name="Marks">'
)
ODS_TAIL = "</table:table></office:spreadsheet></office:body></office:document-content>"


def ods_cell(value):
    if isinstance(value, Formula):
        return f"<table:table-cell table:formula={quoteattr(value.ods)}/>"
    if isinstance(value, bool):
        flag = "true" if value else "false"
        return f'<table:table-cell office:value-type="boolean" office:boolean-value="{flag}"/>'
    if isinstance(value, datetime.date):
        return (f'<table:table-cell office:value-type="date" '
                f'office:date-value="{value.isoformat()}"/>')
    if isinstance(value, (int, float)):
        return f'<table:table-cell office:value-type="float" office:value="{value!r}"/>'
    return (f'<table:table-cell office:value-type="string">'
            f"<text:p>{escape(value)}</text:p></table:table-cell>")


def write_ods(path, rows):
    with zipfile.ZipFile(path, "w", compression=zipfile.ZIP_DEFLATED) as archive:
        # The media type comes first and stored, as ODF readers expect.
        archive.writestr("mimetype", "application/vnd.oasis.opendocument.spreadsheet",
                         compress_type=zipfile.ZIP_STORED)
        archive.writestr("META-INF/manifest.xml", ODS_MANIFEST)
        with archive.open("content.xml", "w", force_zip64=True) as content:
            content.write(ODS_HEAD.encode())
            for row in rows:
                cells = "".join(ods_cell(value) for value in row)
                content.write(f"<table:table-row>{cells}</table:table-row>".encode())
            content.write(ODS_TAIL.encode())


SHARED_XLSX_PARTS = {
    "[Content_Types].xml": (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
        "</Types>"
    ),
    "_rels/.rels": (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
        "</Relationships>"
    ),
    "xl/workbook.xml": (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
        ' xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<sheets><sheet name="Marks" sheetId="1" r:id="rId1"/></sheets></workbook>'
    ),
    "xl/_rels/workbook.xml.rels": (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
        '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
        "</Relationships>"
    ),
}
SPREADSHEETML = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"


def write_shared_strings_xlsx(path, rows):
    """Every text a shared string of its own; rows of texts only."""
    with zipfile.ZipFile(path, "w", compression=zipfile.ZIP_DEFLATED) as archive:
        for name, text in SHARED_XLSX_PARTS.items():
            archive.writestr(name, text)
        texts = []
        with archive.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as sheet:
            sheet.write(f'<worksheet xmlns="{SPREADSHEETML}"><sheetData>'.encode())
            for number, row in enumerate(rows, start=1):
                cells = []
                for column, text in enumerate(row):
                    reference = f"{get_column_letter(column + 1)}{number}"
                    cells.append(f'<c r="{reference}" t="s"><v>{len(texts)}</v></c>')
                    texts.append(text)
                sheet.write(f'<row r="{number}">{"".join(cells)}</row>'.encode())
            sheet.write(b"</sheetData></worksheet>")
        with archive.open("xl/sharedStrings.xml", "w", force_zip64=True) as shared:
            shared.write(f'<sst xmlns="{SPREADSHEETML}" uniqueCount="{len(texts)}">'.encode())
            for text in texts:
                shared.write(f"<si><t>{escape(text)}</t></si>".encode())
            shared.write(b"</sst>")


def main(folder):
    folder = pathlib.Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    workbooks = {
        "large": lambda: (row_values(n) for n in range(1, LARGE_ROWS + 1)),
        "long-text": lambda: (long_text_values(n) for n in range(1, LARGE_ROWS + 1)),
        "tiny": lambda: iter([[1]]),
    }
    for name, rows in workbooks.items():
        write_xlsx(folder / f"{name}.xlsx", rows())
        write_ods(folder / f"{name}.ods", rows())
    write_shared_strings_xlsx(folder / "long-shared.xlsx",
                              (long_text_values(n) for n in range(1, LARGE_ROWS + 1)))


if __name__ == "__main__":
    main(sys.argv[1])
