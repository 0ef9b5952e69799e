#!/usr/bin/env python3
"""Writes the hostile XLSX of the wildcard-criteria scenario to the path given.

Sheet "Hostile": A1 holds 4,000 letters and B1 a COUNTIF whose criterion
backtracks over them if it is matched by a regular expression. C1 repeats
the letter 4,000 times once D1 is filled, and E1 counts it the same way, so
typing into D1 recalculates the same match. No cached results are stored:
the editor must compute them.
"""
import sys

import one_sheet_xlsx

CRITERION = '"*a*a*a*a*c"'
REPEATED = 'REPT("a",IF(D1="",1,4000))'


def escaped(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def row():
    cells = (
        '<c r="A1" t="inlineStr"><is><t>' + "a" * 4000 + "</t></is></c>"
        f'<c r="B1"><f>{escaped(f"COUNTIF(A1,{CRITERION})")}</f></c>'
        f'<c r="C1"><f>{escaped(REPEATED)}</f></c>'
        f'<c r="E1"><f>{escaped(f"COUNTIF(C1,{CRITERION})")}</f></c>'
    )
    return f'<row r="1">{cells}</row>'


if __name__ == "__main__":
    one_sheet_xlsx.write(sys.argv[1], "Hostile", row())
