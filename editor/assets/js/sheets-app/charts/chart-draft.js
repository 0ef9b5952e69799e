// A chart draft from the Insert/Edit Chart dialog: its starting settings, its
// per-series colours, and applying it (checks in order, then one step).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_CHART_SOURCE_CELLS = 50000;
  const MAX_SERIES_SETTINGS = 32;
  const SINGLE_SERIES_TYPES = new Set(['pie', 'doughnut']);
  // The nine types in menu order with their caption keys.
  const TYPE_CAPTIONS = Object.freeze({ column: 'columnChart', bar: 'barChart', line: 'lineChart', pie: 'pieChart', area: 'areaChart', doughnut: 'doughnutChart', scatter: 'scatterChart', combo: 'comboChart', radar: 'radarChart' });

  const MESSAGES = Object.freeze({
    noRange: { en: 'Select a data range for the chart.', hr: 'Odaberite raspon podataka za grafikon.', sl: 'Izberite obseg podatkov za grafikon.' },
    tooSmall: { en: 'Select at least two cells.', hr: 'Odaberite barem dvije ćelije.', sl: 'Izberite vsaj dve celici.' },
    tooLarge: { en: 'Charts are limited to 50,000 source cells.', hr: 'Grafikoni su ograničeni na 50.000 izvornih ćelija.', sl: 'Grafikoni so omejeni na 50.000 izvornih celic.' },
    scatter: { en: 'Scatter charts require an X column and at least one Y column.', hr: 'Raspršeni grafikoni trebaju stupac X i barem jedan stupac Y.', sl: 'Raztreseni grafikoni potrebujejo stolpec X in vsaj en stolpec Y.' },
    radar: { en: 'Radar charts require at least three data categories.', hr: 'Paukovi grafikoni trebaju barem tri kategorije podataka.', sl: 'Radarski grafikoni potrebujejo vsaj tri kategorije podatkov.' },
    noData: {
      en: 'The chart range has no data cells with these header settings.',
      hr: 'Raspon grafikona nema podatkovnih ćelija uz ove postavke zaglavlja.',
      sl: 'Obseg grafikona nima podatkovnih celic s temi nastavitvami glave.',
    },
  });
  // Messages that stay in English.
  const ENGLISH_ONLY = Object.freeze({
    'x-axis-order': 'X maximum must be greater than X minimum.',
    'y-axis-order': 'Y maximum must be greater than Y minimum.',
    'secondary-axis-order': 'Secondary maximum must be greater than secondary minimum.',
    'combo-all-secondary': 'At least one combo series must use the primary axis.',
  });
  const ISSUE_MESSAGES = Object.freeze({ 'source-too-small': 'tooSmall', 'source-too-large': 'tooLarge', 'scatter-needs-xy': 'scatter', 'radar-needs-three-categories': 'radar' });

  const cellCount = (range) => (range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1);
  const sameRange = (a, b) => a.minRow === b.minRow && a.maxRow === b.maxRow && a.minCol === b.minCol && a.maxCol === b.maxCol;

  // The header checkboxes a new chart starts with, from its range and top-left cell.
  function headerDefaults(range, topLeftIsLabel) {
    const rows = range.maxRow - range.minRow + 1;
    const cols = range.maxCol - range.minCol + 1;
    return { firstRowHeaders: rows > 1 && (cols > 1 || topLeftIsLabel), firstColLabels: cols > 1 && (rows > 1 || topLeftIsLabel) };
  }

  parts.push(function installChartDraft(app) {
    const state = app.state;
    const model = app.engines.model;
    const charts = () => app.root.VemraCharts;
    const message = (key) => MESSAGES[key][state.language] || MESSAGES[key].en;
    app.chartMessage = message;
    app.MAX_CHART_SOURCE_CELLS = MAX_CHART_SOURCE_CELLS;

    // "A1" or "A1:B2" on the active sheet as an ordered range, else null.
    app.parseA1Range = function (text) {
      const parsed = app.parseNameBox(text);
      return parsed ? app.orderedRange({ minRow: parsed.a.row, maxRow: parsed.b.row, minCol: parsed.a.col, maxCol: parsed.b.col }) : null;
    };
    app.parseChartRange = app.parseA1Range;

    app.CHART_TYPE_CAPTIONS = TYPE_CAPTIONS;
    app.chartTypeCaption = (type) => app.t(TYPE_CAPTIONS[type] || TYPE_CAPTIONS.column);

    // A new chart's settings over a range.
    app.newChartDraft = function (range) {
      const sheet = state.workbook.activeSheet();
      const corner = app.displayedCellValue(sheet, range.minRow, range.minCol, app.displayCellObject(sheet, range.minRow, range.minCol));
      const label = corner === null || corner === undefined || corner === '' || typeof corner === 'string';
      return charts().normalizeWorksheetChart({ type: 'column', legendPosition: 'right', dataLabelMode: 'none', showGridlines: true, seriesLineWidth: 2, seriesLineStyle: 'solid', ...headerDefaults(range, label) });
    };

    // The data set a draft reads over a range of the active sheet.
    app.chartDraftData = function (draft, range) {
      const chart = { ...draft, sourceRange: range, sourceSheetId: state.workbook.activeSheet().id, seriesSourceRefs: [] };
      return charts().chartTypeOf(chart) === 'scatter' ? app.scatterChartData(chart) : app.chartData(chart);
    };

    // One colour per series (per category for pie and doughnut), at most 32.
    app.chartSeriesColors = function (draft, data) {
      const count = SINGLE_SERIES_TYPES.has(draft.type) ? data.categories.length : data.series.length;
      return charts().normalizedSeriesColors(draft, Math.min(MAX_SERIES_SETTINGS, Math.max(1, count)));
    };

    function issueMessage(issues) {
      const code = issues[0].code;
      if (ISSUE_MESSAGES[code]) return message(ISSUE_MESSAGES[code]);
      return ENGLISH_ONLY[code] || 'Invalid chart configuration.';
    }

    // The table whose range (with or without totals) equals the range; none for scatter.
    function linkedTable(sheet, range, type) {
      if (type === 'scatter') return null;
      return (sheet.tables || []).find((table) => table && (sameRange(model.normalizeRange(table.range), range) || sameRange(withoutTotals(table), range))) || null;
    }

    function withoutTotals(table) {
      const range = model.normalizeRange(table.range);
      return table.showTotals === true && range.maxRow > range.minRow ? { ...range, maxRow: range.maxRow - 1 } : range;
    }

    const nextStackNumber = (sheet) =>
      Math.max(-1, ...(sheet.charts || []).map((chart) => Number(chart.zIndex) || 0), ...(sheet.objects || []).map((object) => Number(object.zIndex) || 0)) + 1;

    // Applies the dialog; returns '', the message for its error line, or null when protection refused it.
    app.applyChartDraft = function ({ chartId = null, pivotId = null, rangeText, draft }) {
      if (!app.ensureEditable('editObjects')) return null;
      const sheet = state.workbook.activeSheet();
      const range = app.parseChartRange(rangeText);
      if (!range) return message('tooSmall');
      if (cellCount(range) > MAX_CHART_SOURCE_CELLS) return message('tooLarge');
      const normalized = charts().normalizeWorksheetChart(draft);
      const data = app.chartDraftData(normalized, range);
      const issues = charts().validateWorksheetChart(normalized, { sourceRange: range, categoryCount: data.categories.length, seriesCount: data.series.length, maxSourceCells: MAX_CHART_SOURCE_CELLS });
      if (issues.length) return issueMessage(issues);
      if (!data.categories.length || !data.series.length) return message('noData');
      const table = pivotId ? null : linkedTable(sheet, range, normalized.type);
      const links = pivotId ? { sourcePivotId: pivotId } : { sourceTableId: table ? table.id : undefined };
      const chart = chartId ? state.workbook.chartById(sheet, chartId) : null;
      let added = null;
      try {
        app.mutateWorkbook(chart ? 'Edit chart' : 'Insert chart', () => {
          if (chart) {
            const keep = { id: chart.id, anchor: chart.anchor, zIndex: chart.zIndex, sourcePivotId: chart.sourcePivotId };
            for (const key of Object.keys(chart)) delete chart[key];
            Object.assign(chart, normalized, keep, { sourceRange: range, sourceSheetId: sheet.id }, links);
            if (!chart.sourceTableId) delete chart.sourceTableId;
            if (!chart.sourcePivotId) delete chart.sourcePivotId;
            state.workbook.touch();
            return;
          }
          added = state.workbook.addChart(sheet, range, { ...normalized, ...links, zIndex: nextStackNumber(sheet) });
          if (!added) throw new Error('chart refused');
        });
      } catch {
        return 'Invalid chart configuration.';
      }
      if (added) {
        state.activeChartId = added.id;
        app.syncSheetsContextualTabs({ activate: true });
      }
      return '';
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
