#!/usr/bin/python3
"""LibreOffice Calc as a bench peer, driven headless through its UNO bridge.

Reads a JSON job (the workbook file to load, the formula ranges to read back,
the edits, the range actions) from the file given as argument, times the load
of the workbook and calculateAll (single-threaded), each one-cell edit with
the read-back of every formula value, a re-read with nothing changed, and each
range action (a copy and paste through the document's controller, a sort by
one column). Prints one JSON object of times (ms) and checksums.
Bench-only: needs python3-uno and LibreOffice Calc on the machine.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def start_office(profile, pipe):
    process = subprocess.Popen(
        ['soffice', '--headless', '--invisible', '--norestore', '--nologo', '--nodefault',
         f'-env:UserInstallation=file://{profile}', f'--accept=pipe,name={pipe};urp;'],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext('com.sun.star.bridge.UnoUrlResolver', local)
    # A new profile is set up on the first start, which can take long on a loaded machine.
    for _ in range(1200):
        try:
            return process, resolver.resolve(f'uno:pipe,name={pipe};urp;StarOffice.ComponentContext')
        except Exception:
            time.sleep(0.1)
    process.kill()
    raise RuntimeError('LibreOffice did not answer on its pipe')


def set_config(context, path, name, value):
    provider = context.ServiceManager.createInstanceWithContext('com.sun.star.configuration.ConfigurationProvider', context)
    access = provider.createInstanceWithArguments('com.sun.star.configuration.ConfigurationUpdateAccess', (prop('nodepath', path),))
    access.setPropertyValue(name, value)
    access.commitChanges()


def stop_office(context, process, profile):
    try:
        context.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', context).terminate()
    except Exception:
        pass
    process.wait(timeout=30)
    shutil.rmtree(profile, ignore_errors=True)


def checksum(doc, ranges):
    total = 0.0
    for sheet_name, address in ranges:
        data = doc.Sheets.getByName(sheet_name).getCellRangeByName(address).getDataArray()
        for row in data:
            for value in row:
                if isinstance(value, float):
                    total += value
    return total


def timed(fn):
    start = time.perf_counter()
    result = fn()
    return (time.perf_counter() - start) * 1000, result


def copy_paste(doc, action):
    sheet = doc.Sheets.getByName(action['sheet'])
    controller = doc.getCurrentController()
    controller.select(sheet.getCellRangeByName(action['source']))
    copied = controller.getTransferable()
    controller.select(sheet.getCellRangeByName(action['target']))
    controller.insertTransferable(copied)
    return checksum(doc, [(action['sheet'], action['target'])])


def sort_rows(doc, action):
    field = uno.createUnoStruct('com.sun.star.table.TableSortField')
    field.Field = action['column']
    field.IsAscending = True
    sort = (prop('SortFields', uno.Any('[]com.sun.star.table.TableSortField', (field,))), prop('ContainsHeader', False))
    cells = doc.Sheets.getByName(action['sheet']).getCellRangeByName(action['range'])
    uno.invoke(cells, 'sort', (sort,))
    # Numbers sort before texts.
    keys = [(isinstance(row[action['column']], str), row[action['column']]) for row in cells.getDataArray()]
    return all(a <= b for a, b in zip(keys, keys[1:]))


ACTIONS = {'copyPaste': copy_paste, 'sort': sort_rows}


def main():
    with open(sys.argv[1]) as handle:
        job = json.load(handle)
    profile = tempfile.mkdtemp(prefix='vemra-lo-peer-')
    process, context = start_office(profile, 'vemra_calc_peer_%d' % os.getpid())
    try:
        set_config(context, '/org.openoffice.Office.Calc/Formula/Calculation', 'UseThreadedCalculationForFormulaGroups', False)
        set_config(context, '/org.openoffice.Office.Common/Misc', 'UseOpenCL', False)
        desktop = context.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', context)
        url = uno.systemPathToFileUrl(os.path.abspath(job['file']))
        load_ms, doc = timed(lambda: desktop.loadComponentFromURL(url, '_blank', 0, (prop('Hidden', True),)))
        sheets = doc.Sheets
        calc_ms, _ = timed(doc.calculateAll)
        ranges = [tuple(r) for r in job['formulaRanges']]
        result = {'loadMs': load_ms, 'calculateAllMs': calc_ms, 'fullChecksum': checksum(doc, ranges), 'edits': []}
        for edit in job['edits']:
            cell = sheets.getByName(edit['sheet']).getCellByPosition(edit['col'], edit['row'])
            ms, total = timed(lambda: (cell.setValue(edit['value']), checksum(doc, ranges))[1])
            result['edits'].append({'ms': ms, 'checksum': total})
        result['rereadMs'], result['rereadChecksum'] = timed(lambda: checksum(doc, ranges))
        result['actions'] = []
        for action in job.get('actions', []):
            ms, check = timed(lambda: ACTIONS[action['kind']](doc, action))
            result['actions'].append({'kind': action['kind'], 'ms': ms, 'check': check})
        doc.close(True)
        print(json.dumps(result))
    finally:
        stop_office(context, process, profile)


if __name__ == '__main__':
    main()
