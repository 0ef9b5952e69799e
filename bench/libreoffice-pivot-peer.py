#!/usr/bin/python3
"""LibreOffice Calc's data pilot as the pivot bench peer, driven headless through UNO.

Reads a JSON job (rows with a header, the row, column and data fields by
offset with their functions, the runs) from the file given as argument, puts
the rows into a new sheet, then times creating the data pilot table at G1
until its output is written, once per run (removing it between runs). Prints
one JSON object: the times (ms) and the output size. Bench-only: needs
python3-uno and LibreOffice Calc on the machine.
"""
import importlib.util
import json
import os
import sys
import tempfile

import uno
from com.sun.star.table import CellAddress

HERE = os.path.dirname(os.path.abspath(__file__))
# Loading the sibling script would otherwise leave compiled files in bench/.
sys.dont_write_bytecode = True
spec = importlib.util.spec_from_file_location('calc_peer', os.path.join(HERE, 'libreoffice-calc-peer.py'))
calc_peer = importlib.util.module_from_spec(spec)
spec.loader.exec_module(calc_peer)

ORIENTATION = {'row': 'ROW', 'column': 'COLUMN', 'data': 'DATA'}
FUNCTIONS = {'sum': 'SUM', 'count': 'COUNT'}


def create_pilot(sheet, source, job):
    tables = sheet.getDataPilotTables()
    descriptor = tables.createDataPilotDescriptor()
    descriptor.setSourceRange(source)
    fields = descriptor.getDataPilotFields()
    for kind, offset, function in job['fields']:
        field = fields.getByIndex(offset)
        field.Orientation = uno.Enum('com.sun.star.sheet.DataPilotFieldOrientation', ORIENTATION[kind])
        if function:
            field.Function = uno.Enum('com.sun.star.sheet.GeneralFunction', FUNCTIONS[function])
    destination = CellAddress()
    destination.Sheet = 0
    destination.Column = job['destinationCol']
    destination.Row = 0
    tables.insertNewByName('Bench', destination, descriptor)
    return tables.getByName('Bench').getOutputRange()


def main():
    with open(sys.argv[1]) as handle:
        job = json.load(handle)
    profile = tempfile.mkdtemp(prefix='vemra-lo-pivot-')
    process, context = calc_peer.start_office(profile, 'vemra_pivot_peer_%d' % os.getpid())
    try:
        desktop = context.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', context)
        doc = desktop.loadComponentFromURL('private:factory/scalc', '_blank', 0, (calc_peer.prop('Hidden', True),))
        sheet = doc.Sheets.getByIndex(0)
        rows = tuple(tuple(row) for row in job['rows'])
        cells = sheet.getCellRangeByPosition(0, 0, len(rows[0]) - 1, len(rows) - 1)
        cells.setDataArray(rows)
        source = cells.getRangeAddress()
        times = []
        output = None
        for _ in range(job['runs']):
            ms, output = calc_peer.timed(lambda: create_pilot(sheet, source, job))
            times.append(ms)
            sheet.getDataPilotTables().removeByName('Bench')
        size = [output.EndRow - output.StartRow + 1, output.EndColumn - output.StartColumn + 1]
        doc.close(True)
        print(json.dumps({'times': times, 'outputSize': size}))
    finally:
        calc_peer.stop_office(context, process, profile)


if __name__ == '__main__':
    main()
