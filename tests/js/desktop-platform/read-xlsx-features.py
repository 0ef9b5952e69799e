"""Prints, as JSON keyed by file name, what openpyxl reads of each XLSX file
given: the document properties, the defined names with their comments, the
structure protection, and of each sheet its state, merges, frozen panes,
column widths, data validations and every cell with a value or a comment
(value, type, number format, comment and bottom border)."""

import json
import os
import sys

import openpyxl


def plain(value):
    return value if value is None or isinstance(value, (bool, int, float, str)) else str(value)


def names(book):
    found = book.defined_names
    entries = found.definedName if hasattr(found, "definedName") else list(found.values())
    return [{"name": entry.name, "comment": entry.comment} for entry in entries]


def sheet_features(sheet):
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None and cell.comment is None and not cell.has_style:
                continue
            cells[cell.coordinate] = {
                "value": plain(cell.value),
                "type": cell.data_type,
                "numberFormat": cell.number_format,
                "comment": cell.comment.text if cell.comment else None,
                "bottomBorder": cell.border.bottom.style,
            }
    return {
        "title": sheet.title,
        "state": sheet.sheet_state,
        "merged": [str(area) for area in sheet.merged_cells.ranges],
        "frozen": sheet.freeze_panes,
        "widths": {key: dim.width for key, dim in sheet.column_dimensions.items() if dim.customWidth},
        "validations": len(sheet.data_validations.dataValidation),
        "cells": cells,
    }


def features(path):
    book = openpyxl.load_workbook(path)
    props = book.properties
    protection = book.security
    return {
        "properties": {
            "title": props.title,
            "creator": props.creator,
            "subject": props.subject,
            "description": props.description,
            "keywords": props.keywords,
            "category": props.category,
            "created": plain(props.created),
        },
        "names": names(book),
        "structureLocked": bool(protection and protection.lockStructure),
        "sheets": [sheet_features(sheet) for sheet in book.worksheets],
    }


if __name__ == "__main__":
    json.dump({os.path.basename(path): features(path) for path in sys.argv[1:]}, sys.stdout)
