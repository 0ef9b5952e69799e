#!/usr/bin/env python3
"""Writes the XLSX of the charts-xlsx scenario to the path given.

Sheet "Sales": months with two series in A1:C7 and hours against marks in
E1:F9, under a column, a line, a pie and a scatter chart over those cells.
"""
import os
import sys

from openpyxl import Workbook
from openpyxl.chart import BarChart, LineChart, PieChart, Reference, ScatterChart, Series

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun"]
NORTH = [12000, 15500, 14200, 18900, 21000, 19800]
SOUTH = [8400, 9100, 11800, 10400, 12600, 15100]
HOURS = [(1, 2.1), (2, 2.4), (3, 3.2), (4, 3.1), (5, 3.9), (6, 4.2), (7, 4.4), (8, 4.9)]


def fill(sheet):
    sheet.append(["Month", "North", "South", None, "Hours", "Mark"])
    for index, month in enumerate(MONTHS):
        sheet.append([month, NORTH[index], SOUTH[index]])
    for index, (hours, mark) in enumerate(HOURS):
        sheet.cell(row=index + 2, column=5, value=hours)
        sheet.cell(row=index + 2, column=6, value=mark)


def category_chart(chart, sheet, title, first_series, last_series):
    chart.title = title
    chart.add_data(Reference(sheet, min_col=first_series, max_col=last_series, min_row=1, max_row=7), titles_from_data=True)
    chart.set_categories(Reference(sheet, min_col=1, min_row=2, max_row=7))
    return chart


def scatter_chart(sheet):
    chart = ScatterChart()
    chart.title = "Hours and marks"
    chart.style = 13
    xs = Reference(sheet, min_col=5, min_row=2, max_row=9)
    ys = Reference(sheet, min_col=6, min_row=1, max_row=9)
    chart.series.append(Series(ys, xs, title_from_data=True))
    return chart


def main(path):
    book = Workbook()
    sheet = book.active
    sheet.title = "Sales"
    fill(sheet)
    column = BarChart()
    column.type = "col"
    sheet.add_chart(category_chart(column, sheet, "Sales by month", 2, 3), "H2")
    sheet.add_chart(category_chart(LineChart(), sheet, "Monthly trend", 2, 3), "P2")
    sheet.add_chart(category_chart(PieChart(), sheet, "Share of North", 2, 2), "H18")
    sheet.add_chart(scatter_chart(sheet), "P18")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    book.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
