#!/usr/bin/python3
"""LibreOffice Calc's solvers as a bench peer, driven headless through UNO.

Reads a JSON list of models (cells to fill, objective, variables, constraints,
maximise or minimise, linear or not) from the file given as argument, solves
each with the linear solver or the swarm solver for nonlinear ones, and prints
one JSON list of {success, objective, values}.
Bench-only: needs python3-uno and LibreOffice Calc on the machine.
"""
import importlib.util
import json
import os
import shutil
import sys
import tempfile

import uno

_spec = importlib.util.spec_from_file_location('calc_peer', os.path.join(os.path.dirname(os.path.abspath(__file__)), 'libreoffice-calc-peer.py'))
calc_peer = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(calc_peer)

OPERATORS = {'<=': 'LESS_EQUAL', '=': 'EQUAL', '>=': 'GREATER_EQUAL'}


def solve(context, desktop, model):
    doc = desktop.loadComponentFromURL('private:factory/scalc', '_blank', 0, (calc_peer.prop('Hidden', True),))
    try:
        sheet = doc.Sheets.getByIndex(0)
        address = lambda name: sheet.getCellRangeByName(name).CellAddress
        for name, value in model['cells'].items():
            cell = sheet.getCellRangeByName(name)
            if isinstance(value, str):
                cell.Formula = value
            else:
                cell.Value = value
        kind = 'com.sun.star.comp.Calc.LpsolveSolver' if model['linear'] else 'com.sun.star.comp.Calc.SwarmSolver'
        solver = context.ServiceManager.createInstanceWithContext(kind, context)
        solver.Document = doc
        solver.Objective = address(model['objective'])
        solver.Variables = tuple(address(name) for name in model['variables'])
        constraints = []
        for entry in model['constraints']:
            constraint = uno.createUnoStruct('com.sun.star.sheet.SolverConstraint')
            constraint.Left = address(entry['left'])
            constraint.Operator = uno.Enum('com.sun.star.sheet.SolverConstraintOperator', OPERATORS[entry['relation']])
            constraint.Right = float(entry['right'])
            constraints.append(constraint)
        solver.Constraints = tuple(constraints)
        solver.Maximize = model['mode'] == 'max'
        solver.setPropertyValue('NonNegative', bool(model['nonNegative']))
        solver.solve()
        # Not every solver fills ResultValue: the objective is read with the solution in place.
        values = list(solver.Solution)
        for name, value in zip(model['variables'], values):
            sheet.getCellRangeByName(name).Value = value
        doc.calculateAll()
        objective = sheet.getCellRangeByName(model['objective']).Value
        return {'success': bool(solver.Success), 'objective': objective, 'values': values}
    finally:
        doc.close(True)


def main():
    with open(sys.argv[1]) as handle:
        models = json.load(handle)
    profile = tempfile.mkdtemp(prefix='vemra-lo-solver-')
    process, context = calc_peer.start_office(profile, 'vemra_solver_peer_%d' % os.getpid())
    try:
        desktop = context.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', context)
        print(json.dumps([solve(context, desktop, model) for model in models]))
        try:
            desktop.terminate()
        except Exception:
            pass
    finally:
        process.wait(timeout=60)
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == '__main__':
    main()
