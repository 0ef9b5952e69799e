#!/usr/bin/env python3
"""Writes the largest workbooks the import limits let in, into the folder
given:

- shared-formula.xlsx: one shared formula of eight references over 249,900
  cells (24,990 rows of ten columns on Results, each cell reading the row
  above it and small ranges of a second sheet), about 700 KB;
- small-formulas.ods: one formula cell repeated over 25,000 rows of ten
  columns, under 1 KB, which the import makes 250,000 formulas.
"""
import sys
import zipfile

ROWS = 24_990
COLUMNS = "ABCDEFGHIJ"
DATA_SHEET = "Semester scores"
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/package/2006/relationships"
OFFICE_RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'


def escaped(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("'", "&apos;")


def shared_formula():
    data = f"'{DATA_SHEET}'!"
    return (
        f"IF({data}$A$1>0,ROUND(A1*{data}$B$1+B1*{data}$C$1,2),"
        f"SUM({data}$D$1:$D$9)-C1+MAX({data}$E$1:$E$9)+AVERAGE({data}$F$1:$F$9))"
    )


def results_sheet():
    rows = ['<row r="1">' + "".join(f'<c r="{c}1"><v>{k + 1}</v></c>' for k, c in enumerate(COLUMNS)) + "</row>"]
    last = ROWS + 1
    for r in range(2, last + 1):
        cells = []
        for c in COLUMNS:
            if r == 2 and c == "A":
                cells.append(f'<c r="A2"><f t="shared" ref="A2:J{last}" si="0">{escaped(shared_formula())}</f></c>')
            else:
                cells.append(f'<c r="{c}{r}"><f t="shared" si="0"/></c>')
        rows.append(f'<row r="{r}">' + "".join(cells) + "</row>")
    return f'{HEAD}<worksheet xmlns="{MAIN}"><sheetData>' + "".join(rows) + "</sheetData></worksheet>"


def data_sheet():
    rows = []
    for r in range(1, 10):
        rows.append(f'<row r="{r}">' + "".join(f'<c r="{c}{r}"><v>{(r * 7 + k * 3) % 11}</v></c>' for k, c in enumerate("ABCDEF")) + "</row>")
    return f'{HEAD}<worksheet xmlns="{MAIN}"><sheetData>' + "".join(rows) + "</sheetData></worksheet>"


def write_xlsx(path):
    worksheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"
    parts = {
        "[Content_Types].xml": f'{HEAD}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        f'<Override PartName="/xl/worksheets/sheet1.xml" ContentType="{worksheet}"/>'
        f'<Override PartName="/xl/worksheets/sheet2.xml" ContentType="{worksheet}"/></Types>',
        "_rels/.rels": f'{HEAD}<Relationships xmlns="{RELS}"><Relationship Id="rId1" Type="{OFFICE_RELS}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": f'{HEAD}<workbook xmlns="{MAIN}" xmlns:r="{OFFICE_RELS}"><sheets>'
        f'<sheet name="Results" sheetId="1" r:id="rId1"/><sheet name="{DATA_SHEET}" sheetId="2" r:id="rId2"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": f'{HEAD}<Relationships xmlns="{RELS}">'
        f'<Relationship Id="rId1" Type="{OFFICE_RELS}/worksheet" Target="worksheets/sheet1.xml"/>'
        f'<Relationship Id="rId2" Type="{OFFICE_RELS}/worksheet" Target="worksheets/sheet2.xml"/></Relationships>',
        "xl/worksheets/sheet1.xml": results_sheet(),
        "xl/worksheets/sheet2.xml": data_sheet(),
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, text in parts.items():
            archive.writestr(name, text)


def write_ods(path):
    mime = "application/vnd.oasis.opendocument.spreadsheet"
    content = (
        '<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
        'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.3"><office:body><office:spreadsheet>'
        '<table:table table:name="Sheet1"><table:table-row table:number-rows-repeated="25000">'
        '<table:table-cell table:formula="of:=[.K1]+1" table:number-columns-repeated="10"/></table:table-row></table:table>'
        "</office:spreadsheet></office:body></office:document-content>"
    )
    manifest = (
        '<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">'
        f'<manifest:file-entry manifest:full-path="/" manifest:media-type="{mime}"/>'
        '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>'
    )
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        archive.writestr(zipfile.ZipInfo("mimetype"), mime, compress_type=zipfile.ZIP_STORED)
        archive.writestr("content.xml", content)
        archive.writestr("META-INF/manifest.xml", manifest)


def main(folder):
    write_xlsx(f"{folder}/shared-formula.xlsx")
    write_ods(f"{folder}/small-formulas.ods")


if __name__ == "__main__":
    main(sys.argv[1])
