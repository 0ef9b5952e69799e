#!/usr/bin/env python3
"""Writes the orders XLSX of the launch-opening scenario to the path given.

Sheet "Orders": a header and 40,000 rows of five numbers, so that its import
and its way to the page take long enough for start-up to paint first.
"""
import sys

import one_sheet_xlsx

ROWS = 40_000


def rows():
    header = '<row r="1">' + "".join(f'<c r="{c}1" t="inlineStr"><is><t>{c}</t></is></c>' for c in "ABCDE") + "</row>"
    body = (
        f'<row r="{r}">' + "".join(f'<c r="{c}{r}"><v>{r * (k + 1)}</v></c>' for k, c in enumerate("ABCDE")) + "</row>"
        for r in range(2, ROWS + 2)
    )
    return header + "".join(body)


if __name__ == "__main__":
    one_sheet_xlsx.write(sys.argv[1], "Orders", rows())
