// Workbook model: moving charts, sparklines, pivot tables, floating items,
// comments, outline groups, what-if records, page setup and defined names
// when rows or columns of a sheet are inserted or deleted.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { shiftIndex, isDeleted, shiftSpan, shiftRange, shiftAnchorPosition, shiftPoint } = parts.axisShift;
  const { normalizePageLayout } = parts.pageLayout;
  const { chartRange } = parts.tableRecords;

  const list = (value) => (Array.isArray(value) ? value : []);

  function moveAnchor(anchor, edit) {
    if (!g.isObject(anchor)) return anchor;
    const { key } = edit.axis;
    return { ...anchor, [key]: shiftAnchorPosition(g.numberOf(anchor[key]) || 0, edit) };
  }

  function shiftSeriesRefs(refs, sheet, edit) {
    const kept = [];
    for (const series of list(refs)) {
      const parts = {};
      for (const [name, part] of Object.entries(series)) {
        if (!g.isObject(part) || part.sheetId !== sheet.id) parts[name] = part;
        else {
          const range = shiftRange(part.range, edit);
          if (range) parts[name] = { ...part, range };
        }
      }
      if (Object.keys(parts).length) kept.push(parts);
    }
    return kept;
  }

  function shiftCharts(model, sheet, edit) {
    for (const owner of model.sheets) {
      owner.charts = owner.charts
        .map((chart) => {
          let shifted = chart;
          if (chart.sourceSheetId === sheet.id) {
            const sourceRange = shiftRange(chart.sourceRange, edit);
            if (!sourceRange) return null;
            shifted = { ...shifted, sourceRange };
          }
          if (owner === sheet) shifted = { ...shifted, anchor: moveAnchor(chart.anchor, edit) };
          if (chart.seriesSourceRefs) {
            const refs = shiftSeriesRefs(chart.seriesSourceRefs, sheet, edit);
            shifted = { ...shifted, seriesSourceRefs: refs };
            if (!refs.length) delete shifted.seriesSourceRefs;
          }
          return shifted;
        })
        .filter(Boolean);
    }
  }

  // An item whose cell is deleted goes; one whose source on the edited sheet is dropped goes too.
  function shiftSparklineItem(item, ownSheet, sheet, edit) {
    if (!g.isObject(item)) return null;
    let shifted = item;
    const { key } = edit.axis;
    if (ownSheet === sheet && g.isObject(item.location)) {
      if (isDeleted(item.location[key], edit)) return null;
      shifted = { ...shifted, location: { ...item.location, [key]: shiftAnchorPosition(item.location[key], edit) } };
    }
    if ((item.sourceSheetId || ownSheet.id) === sheet.id) {
      const sourceRange = shiftRange(item.sourceRange, edit);
      if (!sourceRange) return null;
      shifted = { ...shifted, sourceRange };
    }
    return shifted;
  }

  function shiftSparklines(model, sheet, edit) {
    for (const owner of model.sheets) {
      owner.sparklines = owner.sparklines
        .map((group) => {
          if (!g.isObject(group)) return group;
          const items = list(group.items)
            .map((item) => shiftSparklineItem(item, owner, sheet, edit))
            .filter(Boolean);
          if (!items.length) return null;
          const shifted = { ...group, items };
          if (g.isObject(group.dateRange) && (group.dateSheetId || owner.id) === sheet.id) {
            const dateRange = shiftRange(group.dateRange, edit);
            if (dateRange) shifted.dateRange = dateRange;
            else Object.assign(shifted, { dateRange: null, dateSheetId: '', dateAxis: false });
          }
          return shifted;
        })
        .filter((group) => group !== null);
    }
  }

  function shiftPivots(model, sheet, edit) {
    for (const owner of model.sheets) {
      owner.pivots = owner.pivots.map((pivot) => {
        if (!g.isObject(pivot)) return pivot;
        const shifted = { ...pivot };
        if (owner === sheet) {
          shifted.destination = moveAnchor(pivot.destination, edit);
          if (g.isObject(pivot.outputRange)) shifted.outputRange = shiftRange(pivot.outputRange, edit);
        }
        if ((pivot.sourceSheetId || owner.id) === sheet.id) shifted.sourceRange = shiftRange(pivot.sourceRange, edit) || pivot.sourceRange;
        return shifted;
      });
    }
  }

  function shiftComments(sheet, edit) {
    const { key } = edit.axis;
    sheet.comments = sheet.comments
      .filter((comment) => !g.isObject(comment) || !isDeleted(comment[key], edit))
      .map((comment) => (g.isObject(comment) ? { ...comment, [key]: shiftAnchorPosition(comment[key], edit) } : comment));
  }

  function moveFloatingItems(sheet, edit) {
    const move = (item) => (g.isObject(item) ? { ...item, anchor: moveAnchor(item.anchor, edit) } : item);
    sheet.objects = sheet.objects.map(move);
    sheet.pivotControls = sheet.pivotControls.map(move);
  }

  function shiftGroups(sheet, edit) {
    const name = edit.axis.key === 'row' ? 'rowGroups' : 'colGroups';
    sheet[name] = sheet[name].map((group) => shiftSpan(group, edit)).filter(Boolean);
  }

  function shiftConstraint(constraint, edit) {
    if (!g.isObject(constraint)) return null;
    if (constraint.relation === 'int' || constraint.relation === 'bin') {
      const range = shiftRange(constraint.range, edit);
      return range ? { ...constraint, range } : null;
    }
    const lhs = shiftPoint(constraint.lhs, edit);
    if (!lhs) return null;
    const rhs = constraint.rhs;
    if (!g.isObject(rhs) || rhs.kind !== 'cell') return { ...constraint, lhs };
    const ref = shiftPoint(rhs.ref, edit);
    return ref ? { ...constraint, lhs, rhs: { ...rhs, ref } } : null;
  }

  function shiftSolverModel(sheet, edit) {
    const solver = sheet.solverModel;
    if (!g.isObject(solver)) return;
    const objective = shiftPoint(solver.objective, edit);
    const variables = shiftRange(solver.variables, edit);
    if (!objective || !variables) {
      sheet.solverModel = null;
      return;
    }
    const constraints = list(solver.constraints).map((constraint) => shiftConstraint(constraint, edit)).filter(Boolean);
    sheet.solverModel = { ...solver, objective, variables, constraints };
  }

  function shiftScenarios(sheet, edit) {
    sheet.scenarios = list(sheet.scenarios).map((scenario) => {
      if (!g.isObject(scenario)) return scenario;
      const inputs = list(scenario.inputs).map((input) =>
        g.isObject(input) && g.isObject(input.ref) ? { ...input, ref: shiftPoint(input.ref, edit) } : input
      );
      return { ...scenario, inputs };
    });
  }

  function shiftPageLayout(sheet, edit) {
    const layout = sheet.pageLayout;
    const repeated = edit.axis.key === 'row' ? 'repeatRows' : 'repeatCols';
    const breaks = edit.axis.key === 'row' ? 'rowBreaks' : 'colBreaks';
    const printAreas = list(layout.printAreas).map((area) => shiftRange(area, edit)).filter(Boolean);
    const movedBreaks = list(layout[breaks]).map((index) => shiftIndex(index, edit)).filter((index) => index !== null);
    sheet.pageLayout = normalizePageLayout({
      ...layout,
      printAreas,
      printArea: printAreas[0] || null,
      [repeated]: shiftSpan(layout[repeated], edit),
      [breaks]: movedBreaks,
    });
  }

  // Charts bound to a table of the sheet take the table's range again.
  function syncBoundCharts(model, sheet) {
    const tables = new Map(sheet.tables.filter((table) => g.isObject(table) && g.isObject(table.range)).map((table) => [table.id, table]));
    for (const owner of model.sheets) {
      owner.charts = owner.charts.map((chart) => {
        const table = chart.sourceSheetId === sheet.id ? tables.get(chart.sourceTableId) : undefined;
        return table ? { ...chart, sourceRange: chartRange(table) } : chart;
      });
    }
  }

  // Range names anchored on the sheet shift; one whose range is dropped goes.
  function shiftRangeNames(model, sheet, edit) {
    model.namedRanges = model.namedRanges
      .map((name) => {
        if (!g.isObject(name) || name.sheetId !== sheet.id || typeof name.formula === 'string' || !g.isObject(name.range)) return name;
        const range = shiftRange(name.range, edit);
        return range ? { ...name, range } : null;
      })
      .filter((name) => name !== null);
  }

  parts.shiftLinkedRecords = Object.freeze({
    shiftCharts,
    shiftSparklines,
    shiftPivots,
    shiftComments,
    moveFloatingItems,
    shiftGroups,
    shiftSolverModel,
    shiftScenarios,
    shiftPageLayout,
    syncBoundCharts,
    shiftRangeNames,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
