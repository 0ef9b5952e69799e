#!/usr/bin/env python3
"""Writes the XLSX of the sheet-names scenario to the path given.

From the table of sheet names the import's and the page's tests share: for
each pair, a sheet whose name is the pair's first name between a number and
a run of letters (too long, so the import cuts it), holding its number in A1;
for each blank or not-blank name, a sheet of exactly that name. Sheet "Sum"
reads every one of them in column A, naming a pair's sheet by its second
name: the same sheet for pairs that are one, no sheet for pairs that are two;
column B holds what column A must give (the sheet's number, or #REF!).
"""
import json
import os
import sys

from one_sheet_xlsx import HEAD, MAIN, OFFICE_RELS, RELS, write_parts

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "..", "cpp", "fixtures", "formats", "sheet-name-cases.json")
PADDING = " " + "x" * 30


def escaped(text):
    # A tab or line break in an attribute would be read back as a space.
    text = text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")
    return text.replace("\t", "&#9;").replace("\n", "&#10;").replace("\r", "&#13;")


def quoted(name):
    return "'" + name.replace("'", "''") + "'"


def sheets():
    """(sheet name, name a formula reads it by, whether that is the sheet) for every case, in order."""
    with open(CASES, encoding="utf-8") as file:
        cases = json.load(file)
    listed = []
    for kind in ("same", "different"):
        for first, second in cases[kind]:
            number = f"{len(listed) + 1:02d} "
            listed.append((number + first + PADDING, number + second + PADDING, kind == "same"))
    for name in cases["blank"] + cases["notBlank"]:
        listed.append((name, name, True))
    return listed


def expected(n, found):
    """Column B: what column A must give."""
    if found:
        return f'<c r="B{n + 1}"><v>{n + 1}</v></c>'
    return f'<c r="B{n + 1}" t="inlineStr"><is><t>#REF!</t></is></c>'


def parts():
    listed = sheets()
    names = [name for name, _, _ in listed] + ["Sum"]
    workbook = "".join(
        f'<sheet name="{escaped(name)}" sheetId="{n + 1}" r:id="rId{n + 1}"/>' for n, name in enumerate(names))
    relationships = "".join(
        f'<Relationship Id="rId{n + 1}" Type="{OFFICE_RELS}/worksheet" Target="worksheets/sheet{n + 1}.xml"/>'
        for n in range(len(names)))
    found = {
        "[Content_Types].xml": HEAD + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/></Types>',
        "_rels/.rels": HEAD + f'<Relationships xmlns="{RELS}"><Relationship Id="rId1" '
        f'Type="{OFFICE_RELS}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": HEAD + f'<workbook xmlns="{MAIN}" xmlns:r="{OFFICE_RELS}"><sheets>{workbook}</sheets></workbook>',
        "xl/_rels/workbook.xml.rels": HEAD + f'<Relationships xmlns="{RELS}">{relationships}</Relationships>',
    }
    for n in range(len(listed)):
        found[f"xl/worksheets/sheet{n + 1}.xml"] = (
            HEAD + f'<worksheet xmlns="{MAIN}"><sheetData><row r="1"><c r="A1"><v>{n + 1}</v></c></row></sheetData></worksheet>')
    rows = "".join(
        f'<row r="{n + 1}"><c r="A{n + 1}"><f>{escaped(quoted(read_as) + "!A1")}</f></c>{expected(n, found)}</row>'
        for n, (_, read_as, found) in enumerate(listed))
    found[f"xl/worksheets/sheet{len(listed) + 1}.xml"] = (
        HEAD + f'<worksheet xmlns="{MAIN}"><sheetData>{rows}</sheetData></worksheet>')
    return found


if __name__ == "__main__":
    write_parts(sys.argv[1], parts())
