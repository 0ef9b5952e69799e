// Changes to one chart from the Format Chart panel, the Chart Elements menu
// and the ribbon: each is one undoable step with its own label, refused
// without the permission to edit objects, and the chart is normalised after.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DEFAULT_TITLE = Object.freeze({ en: 'Chart Title', hr: 'Naslov grafikona', sl: 'Naslov grafikona' });
  const AXIS_MESSAGES = Object.freeze({ interval: 'Interval must be positive', order: 'Minimum must be smaller than maximum' });
  const HEX_COLOR = /^#[0-9a-f]{6}$/i;
  const SIZE_KEYS = new Set(['titleFontSize', 'legendFontSize', 'labelFontSize', 'axisTitleFontSize', 'axisLabelFontSize']);
  const BOX_KEYS = new Set(['chartBorderWidth', 'chartBorderRadius', 'chartPadding']);
  const AXIS_PAIRS = Object.freeze({ x: ['xAxisMinimum', 'xAxisMaximum'], y: ['yAxisMinimum', 'yAxisMaximum'], secondary: ['secondaryAxisMinimum', 'secondaryAxisMaximum'] });
  const MAX_LABEL = 100;
  const clamp = (value, min, max) => Math.min(max, Math.max(min, value));
  // A record's JSON text with every object's keys in sorted order.
  const keyOrderFree = (record) =>
    JSON.stringify(record, (key, value) => (value && typeof value === 'object' && !Array.isArray(value) ? Object.fromEntries(Object.keys(value).sort().map((name) => [name, value[name]])) : value));

  // What "Reset selected element" removes (back to defaults) and sets, by element.
  const RESETS = Object.freeze({
    chart: { set: { stackMode: 'none', showLegend: true, showGridlines: true, showXAxis: true, showYAxis: true } },
    title: { remove: ['titleFontFamily', 'titleFontStyle', 'titleUnderline', 'titleColor', 'titleAlign'], set: { titleFontSize: 14 } },
    legend: { remove: ['legendColor', 'legendFontFamily'], set: { legendPosition: 'bottom', legendFontSize: 11 } },
    axes: {
      remove: ['xAxisTitle', 'yAxisTitle', 'axisLabelFontFamily', 'axisTitleFontFamily', 'axisLabelColor', 'axisTitleColor', 'xAxisMinimum', 'xAxisMaximum', 'xAxisMajorUnit', 'yAxisMinimum', 'yAxisMaximum', 'yAxisMajorUnit'],
      set: { axisLabelFontSize: 11, axisTitleFontSize: 11 },
    },
    labels: { remove: ['labelFontFamily', 'labelFontSize', 'labelColor'], set: { dataLabelMode: 'none', showDataLabels: false } },
    style: { remove: ['chartBackground', 'chartBorderColor', 'chartBorderWidth', 'chartBorderRadius', 'chartPadding'] },
  });

  parts.push(function installChartChanges(app) {
    const state = app.state;
    const charts = () => app.root.VemraCharts;
    const chartOf = (id) => state.workbook.chartById(state.workbook.activeSheet(), String(id));

    // One step: the edit on a copy, its keys read again by the record's rules,
    // and the copy taken only when it differs (a change that changes nothing
    // records no step and leaves the workbook unchanged).
    function change(label, id, edit) {
      const chart = chartOf(id);
      if (!chart || !app.ensureEditable('editObjects')) return false;
      const draft = JSON.parse(JSON.stringify(chart));
      edit(draft);
      Object.assign(draft, charts().normalizeWorksheetChart(draft));
      if (keyOrderFree(draft) === keyOrderFree(chart)) return false;
      app.mutateWorkbook(label, () => {
        for (const key of Object.keys(chart)) if (!(key in draft)) delete chart[key];
        Object.assign(chart, draft);
        state.workbook.touch();
      });
      return true;
    }
    app.changeChart = change;

    const seriesCountOf = (chart) => {
      const data = charts().chartTypeOf(chart) === 'scatter' ? app.scatterChartData(chart) : app.chartData(chart);
      return data.series.length;
    };

    const listWith = (list, index, value) => {
      const next = Array.isArray(list) ? list.slice() : [];
      while (next.length <= index) next.push(null);
      next[index] = value;
      return next;
    };

    app.setChartFlag = (id, key, checked) => change('Change chart visibility', id, (chart) => (chart[key] = Boolean(checked)));
    app.setChartLayout = (id, key, value) => change('Change chart layout', id, (chart) => (chart[key] = value));

    // Returns '' or the field's message; the same range without series references changes nothing.
    app.setChartDataRange = function (id, text) {
      const chart = chartOf(id);
      const range = app.parseChartRange(text);
      if (!chart) return '';
      if (range && app.rangeCellCount(range) > app.MAX_CHART_SOURCE_CELLS) return app.chartMessage('tooLarge');
      if (!range || app.rangeCellCount(range) < 2) return app.chartMessage('noData');
      const sheet = state.workbook.activeSheet();
      const current = app.engines.model.normalizeRange(chart.sourceRange);
      const same = ['minRow', 'maxRow', 'minCol', 'maxCol'].every((key) => current[key] === range[key]);
      if (same && chart.sourceSheetId === sheet.id && !(chart.seriesSourceRefs || []).length) return '';
      change('Change chart data range', id, (edited) => {
        Object.assign(edited, { sourceRange: range, sourceSheetId: sheet.id });
        for (const key of ['seriesSourceRefs', 'sourceTableId', 'sourcePivotId']) delete edited[key];
      });
      return '';
    };

    // What a series is drawn with now: its own entry, else the chart's default.
    const drawn = {
      type: (chart, series) => charts().comboSeriesType(chart, series),
      style: (chart, series) => (chart.seriesLineStyles || [])[series] || chart.seriesLineStyle,
      width: (chart, series) => (chart.seriesLineWidths || [])[series] || chart.seriesLineWidth,
      trendline: (chart, series) => (chart.trendlineTypes || [])[series] || 'none',
    };
    // A series setting chosen as it is already drawn changes nothing.
    const drawnAs = (id, what, series, value) => {
      const chart = chartOf(id);
      return Boolean(chart) && drawn[what](chart, series) === value;
    };

    // Series before the chosen one keep the type they are drawn with (the list cannot hold gaps).
    app.setSeriesType = (id, series, type) =>
      !drawnAs(id, 'type', series, type) &&
      change('Change series axis or type', id, (chart) => {
        const count = Math.max(series + 1, (chart.seriesTypes || []).length);
        chart.seriesTypes = Array.from({ length: count }, (_, index) => (index === series ? type : drawn.type(chart, index)));
      });

    // The secondary axis is never set on the last series left on the primary one.
    app.setSeriesSecondary = (id, series, on) =>
      change('Change series axis or type', id, (chart) => {
        const chosen = new Set(chart.secondaryAxisSeries || []);
        if (!on) chosen.delete(series);
        else if (!chosen.has(series) && chosen.size + 1 < seriesCountOf(chart)) chosen.add(series);
        chart.secondaryAxisSeries = [...chosen];
      });

    app.setSeriesTrendline = (id, series, type) =>
      !drawnAs(id, 'trendline', series, type) && change('Change trendline', id, (chart) => (chart.trendlineTypes = listWith(chart.trendlineTypes, series, type)));

    app.setTrendlineParameter = (id, key, text) =>
      change('Change trendline parameters', id, (chart) => {
        const number = Number.parseFloat(text);
        chart[key] = Math.max(2, Math.min(key === 'trendlineOrder' ? 6 : 100, Number.isFinite(number) ? Math.round(number) : 2));
      });

    app.setSeriesLine = function (id, series, key, value) {
      const chosen = key === 'width' ? clamp(Number(value) || 2, 1, 6) : value;
      if (drawnAs(id, key === 'width' ? 'width' : 'style', series, chosen)) return false;
      return change('Format chart line', id, (chart) => {
        const list = key === 'width' ? 'seriesLineWidths' : 'seriesLineStyles';
        chart[list] = listWith(chart[list], series, chosen);
      });
    };

    // Empty entries up to the chosen one take the style's colour, so only the chosen series changes.
    app.setSeriesColor = function (id, series, color) {
      if (!HEX_COLOR.test(String(color))) return false;
      return change('Format chart series', id, (chart) => {
        const count = Math.max(seriesCountOf(chart), series + 1);
        const colors = charts().normalizedSeriesColors(chart, count);
        colors[series] = String(color).toLowerCase();
        chart.seriesColors = colors;
      });
    };

    app.setPointLabel = (id, series, category, text) =>
      change('Edit individual chart label', id, (chart) => {
        const label = String(text || '').trim().slice(0, MAX_LABEL);
        const overrides = { ...(chart.pointLabelOverrides || {}) };
        const key = `${series}:${category}`;
        if (label) {
          overrides[key] = label;
          chart.dataLabelMode = 'value';
          chart.showDataLabels = true;
        } else delete overrides[key];
        chart.pointLabelOverrides = overrides;
      });

    app.setChartDataLabels = (id, mode) =>
      change('Change chart data labels', id, (chart) => {
        chart.dataLabelMode = mode;
        chart.showDataLabels = mode !== 'none';
      });

    // Returns '' or the field's message (English only); a non-number is ignored.
    app.setChartAxisNumber = function (id, key, text) {
      const chart = chartOf(id);
      if (!chart) return '';
      const trimmed = String(text === undefined || text === null ? '' : text).trim();
      const number = trimmed === '' ? null : Number(trimmed);
      if (number !== null && !Number.isFinite(number)) return '';
      if (number !== null && /Unit$/.test(key) && number <= 0) return AXIS_MESSAGES.interval;
      const pair = Object.values(AXIS_PAIRS).find((keys) => keys.includes(key));
      if (pair && number !== null) {
        const min = key === pair[0] ? number : chart[pair[0]];
        const max = key === pair[1] ? number : chart[pair[1]];
        if (min !== null && min !== undefined && max !== null && max !== undefined && !(min < max)) return AXIS_MESSAGES.order;
      }
      change('Format chart axis', id, (edited) => {
        if (number === null) delete edited[key];
        else edited[key] = number;
      });
      return '';
    };

    app.setChartElementValue = function (id, key, value) {
      if (/Color$|Background$/.test(key) && !HEX_COLOR.test(String(value))) return false;
      return change('Format chart element', id, (chart) => {
        const number = Number.parseFloat(value);
        // Sizes keep to the chart record's own bounds, applied when it is normalised.
        if (SIZE_KEYS.has(key)) chart[key] = Number.isFinite(number) ? number : 11;
        else if (BOX_KEYS.has(key)) chart[key] = clamp(Number.isFinite(number) ? number : 0, 0, 100);
        else chart[key] = value;
      });
    };

    // Alignment, or toggling bold, italic or underline of the title.
    app.chartTitleTool = (id, tool) =>
      change('Format chart title', id, (chart) => {
        if (['left', 'center', 'right'].includes(tool)) chart.titleAlign = tool;
        else if (tool === 'underline') chart.titleUnderline = !chart.titleUnderline;
        else {
          const style = chart.titleFontStyle || 'bold';
          const bold = (style === 'bold' || style === 'boldItalic') !== (tool === 'bold');
          const italic = (style === 'italic' || style === 'boldItalic') !== (tool === 'italic');
          chart.titleFontStyle = bold && italic ? 'boldItalic' : bold ? 'bold' : italic ? 'italic' : 'regular';
        }
      });

    app.resetChartElement = (id, element, { series = 0, category = 0 } = {}) =>
      change('Reset chart element', id, (chart) => {
        if (element === 'series') {
          for (const list of ['seriesColors', 'seriesLineWidths', 'seriesLineStyles', 'trendlineTypes']) {
            if (Array.isArray(chart[list]) && series < chart[list].length) chart[list] = listWith(chart[list], series, null);
          }
          return;
        }
        if (element === 'point') {
          const overrides = { ...(chart.pointLabelOverrides || {}) };
          delete overrides[`${series}:${category}`];
          chart.pointLabelOverrides = overrides;
          return;
        }
        const reset = RESETS[element];
        if (!reset) return;
        for (const key of reset.remove || []) delete chart[key];
        Object.assign(chart, reset.set || {});
      });

    app.resetChartStyle = (id) =>
      change('Reset chart style', id, (chart) => {
        chart.chartStyleId = 10;
        chart.seriesColors = [];
        chart.seriesColorRefs = [];
      });

    // A Chart Elements checkbox: one step; the title gets a default text when turned on empty.
    app.setChartElement = (id, element, checked) =>
      change('Chart elements', id, (chart) => {
        if (element === 'legend') chart.showLegend = checked;
        else if (element === 'gridlines') chart.showGridlines = checked;
        else if (element === 'labels') {
          chart.dataLabelMode = checked ? 'value' : 'none';
          chart.showDataLabels = checked;
        } else if (element === 'title') {
          chart.showTitle = checked;
          if (checked && !String(chart.title || '').trim()) chart.title = DEFAULT_TITLE[state.language] || DEFAULT_TITLE.en;
        } else if (element === 'axes') {
          chart.showXAxis = checked;
          chart.showYAxis = checked;
        }
      });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
