// Chart runtime: the data set of a chart read afresh from a range of cells.
// Readers pass the cell value and, for names and categories, its shown text.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;

  const NUMBER_TEXT = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i;
  const emptyDataSet = () => ({ categories: [], series: [] });

  // true counts 1, false 0; a text counts when its trimmed whole is a number.
  function numericReading(value) {
    if (typeof value === 'number') return Number.isFinite(value) ? value : null;
    if (typeof value === 'boolean') return value ? 1 : 0;
    if (typeof value !== 'string') return null;
    const trimmed = value.trim();
    if (!NUMBER_TEXT.test(trimmed)) return null;
    const number = Number(trimmed);
    return Number.isFinite(number) ? number : null;
  }

  const labelText = (value) => (value === null || value === undefined ? '' : String(value));
  const seriesName = (label, made) => labelText(label) || `Series ${made + 1}`;

  function orderedBounds(range) {
    if (!range || typeof range !== 'object') return null;
    const bounds = [range.minRow, range.maxRow, range.minCol, range.maxCol].map(Number);
    if (!bounds.every(Number.isInteger)) return null;
    return {
      minRow: Math.min(bounds[0], bounds[1]),
      maxRow: Math.max(bounds[0], bounds[1]),
      minCol: Math.min(bounds[2], bounds[3]),
      maxCol: Math.max(bounds[2], bounds[3]),
    };
  }

  const indices = (from, to) => Array.from({ length: Math.max(0, to - from + 1) }, (_, i) => from + i);

  function labelReader(getValue, options) {
    const read = typeof options.getLabelValue === 'function' ? options.getLabelValue : getValue;
    return (row, col) => labelText(read(row, col));
  }

  // A line of cells that holds text and no number labels its categories rather than being a series.
  function holdsOnlyText(values) {
    return values.some((value) => typeof value === 'string' && value.trim() !== '' && numericReading(value) === null) && values.every((value) => numericReading(value) === null);
  }

  // The lines right after the label line that hold only text: they label the
  // categories too. The last line always stays a series.
  function extraLabelLines(lines, readLine) {
    let count = 0;
    while (count < lines.length - 1 && holdsOnlyText(readLine(lines[count]))) count += 1;
    return count;
  }

  // A category's text from its label lines: one line's text as it is, several lines' non-empty texts joined by a blank.
  const joinedLabel = (texts) => (texts.length === 1 ? texts[0] : texts.filter((text) => text.trim() !== '').join(' '));

  function datasetFromRange(range, getValue, options = {}) {
    const area = orderedBounds(range);
    if (!area || typeof getValue !== 'function') return emptyDataSet();
    const settings = options || {};
    const label = labelReader(getValue, settings);
    const hasHeader = settings.firstRowHeaders !== false;
    const hasLabels = settings.firstColLabels !== false;
    let dataRows = indices(area.minRow + (hasHeader ? 1 : 0), area.maxRow);
    let dataCols = indices(area.minCol + (hasLabels ? 1 : 0), area.maxCol);
    const reading = (row, col) => numericReading(getValue(row, col));

    if (settings.dataOrientation === 'rows') {
      const labelRows = hasHeader ? [area.minRow, ...dataRows.slice(0, extraLabelLines(dataRows, (row) => dataCols.map((col) => getValue(row, col))))] : [];
      dataRows = dataRows.slice(Math.max(0, labelRows.length - 1));
      return {
        categories: dataCols.map((col, i) => (hasHeader ? joinedLabel(labelRows.map((row) => label(row, col))) : String(i + 1))),
        series: dataRows.map((row, i) => ({
          name: seriesName(hasLabels ? label(row, area.minCol) : '', i),
          values: dataCols.map((col) => reading(row, col)),
        })),
      };
    }
    const labelCols = hasLabels ? [area.minCol, ...dataCols.slice(0, extraLabelLines(dataCols, (col) => dataRows.map((row) => getValue(row, col))))] : [];
    dataCols = dataCols.slice(Math.max(0, labelCols.length - 1));
    const skipEmpty = settings.skipEmptyLabels === true && hasLabels;
    const kept = [];
    const categories = [];
    dataRows.forEach((row, i) => {
      const category = hasLabels ? joinedLabel(labelCols.map((col) => label(row, col))) : String(i + 1);
      if (skipEmpty && category.trim() === '') return;
      kept.push(row);
      categories.push(category);
    });
    return {
      categories,
      series: dataCols.map((col, i) => ({
        name: seriesName(hasHeader ? label(area.minRow, col) : '', i),
        values: kept.map((row) => reading(row, col)),
      })),
    };
  }

  const xCategories = (xValues) => xValues.map((x) => (x === null ? '' : String(x)));

  // The first column holds X; every further column is one series of Y.
  function scatterDatasetFromRange(range, getValue, options = {}) {
    const area = orderedBounds(range);
    if (!area || typeof getValue !== 'function') return Object.assign(emptyDataSet(), { xValues: [] });
    const settings = options || {};
    const label = labelReader(getValue, settings);
    const hasHeader = settings.firstRowHeaders !== false;
    const rows = indices(area.minRow + (hasHeader ? 1 : 0), area.maxRow);
    const baseX = rows.map((row) => numericReading(getValue(row, area.minCol)));
    const series = indices(area.minCol + 1, area.maxCol).map((col, i) => {
      const column = rows.map((row) => numericReading(getValue(row, col)));
      const swapped = settings.scatterSwapAxes === true;
      return {
        name: seriesName(hasHeader ? label(area.minRow, col) : '', i),
        values: swapped ? baseX.slice() : column,
        xValues: swapped ? column : baseX.slice(),
      };
    });
    const xValues = series.length ? series[0].xValues.slice() : baseX;
    return { categories: xCategories(xValues), series, xValues };
  }

  // Series references: `read(ref)` gives the referenced cells row by row as
  // {value, label} (none when its sheet is gone).
  function datasetFromSeriesRefs(refs, read, scatter) {
    const cells = (ref) => (ref ? read(ref) || [] : []);
    const nameOf = (entry, i) => {
      const first = cells(entry.tx)[0];
      return seriesName(first ? first.label : '', i);
    };
    const numbers = (ref) => cells(ref).map((cell) => numericReading(cell.value));
    const entries = Array.isArray(refs) ? refs : [];
    if (scatter) {
      const series = [];
      entries.forEach((entry, i) => {
        if (!entry.val && !entry.xVal) return;
        series.push({ name: nameOf(entry, i), values: numbers(entry.val), xValues: numbers(entry.xVal) });
      });
      const xValues = series.length ? series[0].xValues.slice() : [];
      return { categories: xCategories(xValues), series, xValues };
    }
    let categories = [];
    for (const entry of entries) {
      const found = cells(entry.cat);
      if (found.length) {
        categories = found.map((cell) => cell.label);
        break;
      }
    }
    const series = [];
    entries.forEach((entry, i) => {
      if (entry.val) series.push({ name: nameOf(entry, i), values: numbers(entry.val) });
    });
    const longest = Math.max(categories.length, ...series.map((entry) => entry.values.length));
    for (let n = categories.length + 1; n <= longest; n += 1) categories.push(String(n));
    return { categories, series };
  }

  function createRangeDataSourceAdapter(source) {
    const reader = source && typeof source === 'object' ? source : {};
    const normalize = typeof reader.normalizeRange === 'function' ? reader.normalizeRange : (range) => range;
    const getValue = reader.getValue;
    const getLabelValue = reader.getLabelValue;
    function dataset(chart) {
      const record = chart && typeof chart === 'object' ? chart : {};
      const range = record.sourceRange ? normalize(record.sourceRange) : null;
      const type = parts.worksheetChart.chartTypeOf(record);
      if (type === 'scatter') {
        return scatterDatasetFromRange(range, getValue, {
          getLabelValue,
          firstRowHeaders: record.firstRowHeaders,
          scatterSwapAxes: record.scatterSwapAxes,
        });
      }
      return datasetFromRange(range, getValue, {
        getLabelValue,
        firstRowHeaders: record.firstRowHeaders,
        firstColLabels: record.firstColLabels,
        dataOrientation: record.dataOrientation,
        skipEmptyLabels: Boolean(record.sourceTableId),
      });
    }
    return Object.freeze({
      dataset,
      categories: (chart) => dataset(chart).categories,
      series: (chart) => dataset(chart).series,
    });
  }

  parts.chartData = Object.freeze({
    numericReading,
    datasetFromRange,
    scatterDatasetFromRange,
    datasetFromSeriesRefs,
    createRangeDataSourceAdapter,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
