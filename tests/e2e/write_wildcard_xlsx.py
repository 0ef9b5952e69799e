#!/usr/bin/env python3
"""Writes the hostile XLSX of the wildcard-criteria scenario to the path given.

Sheet "Hostile": A1 holds 4,000 letters and B1 a COUNTIF whose criterion
backtracks over them if it is matched by a regular expression. C1 repeats
the letter 4,000 times once D1 is filled, and E1 counts it the same way, so
typing into D1 recalculates the same match. No cached results are stored:
the editor must compute them.
"""
import os
import sys
import zipfile

CRITERION = '"*a*a*a*a*c"'
REPEATED = 'REPT("a",IF(D1="",1,4000))'
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/package/2006/relationships"
OFFICE_RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'


def escaped(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def parts():
    cells = (
        '<c r="A1" t="inlineStr"><is><t>' + "a" * 4000 + "</t></is></c>"
        f'<c r="B1"><f>{escaped(f"COUNTIF(A1,{CRITERION})")}</f></c>'
        f'<c r="C1"><f>{escaped(REPEATED)}</f></c>'
        f'<c r="E1"><f>{escaped(f"COUNTIF(C1,{CRITERION})")}</f></c>'
    )
    return {
        "[Content_Types].xml": HEAD
        + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        "</Types>",
        "_rels/.rels": HEAD
        + f'<Relationships xmlns="{RELS}"><Relationship Id="rId1" Type="{OFFICE_RELS}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": HEAD
        + f'<workbook xmlns="{MAIN}" xmlns:r="{OFFICE_RELS}"><sheets><sheet name="Hostile" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": HEAD
        + f'<Relationships xmlns="{RELS}"><Relationship Id="rId1" Type="{OFFICE_RELS}/worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
        "xl/worksheets/sheet1.xml": HEAD
        + f'<worksheet xmlns="{MAIN}"><sheetData><row r="1">{cells}</row></sheetData></worksheet>',
    }


def main(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, text in parts().items():
            archive.writestr(name, text)


if __name__ == "__main__":
    main(sys.argv[1])
