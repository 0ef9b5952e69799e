// ODS chart objects: a chart whose design fits a conservative subset becomes
// an editable chart object (content.xml and styles.xml of its own folder),
// linked to its source cells when the range has headers and labels. A local
// copy of the data always travels with it, so it draws without its source.
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports && !(root.VemraOdsExportParts && root.VemraOdsExportParts.xml)) {
    require('./ods-export/xml-text.js');
  }
  if (typeof module === 'object' && module.exports && !root.VemraCharts) require('../vemra-suitex/vemra-charts.js');
  const api = factory(root.VemraOdsExportParts.xml, root);
  root.VemraOdsChart = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(xml, root) {
  'use strict';
  const { xmlText, paragraphXml, columnLetters, relativeCellAddress, pxToCm, isObject, listOf } = xml;

  const LIMITS = Object.freeze({ minRows: 2, maxRows: 302, minCols: 2, maxCols: 32, maxCells: 6000, maxSeries: 16 });
  const LINK_LIMITS = Object.freeze({ lastCol: 16383, lastRow: 100000 });
  const CLASSES = Object.freeze({ column: 'bar', bar: 'bar', line: 'line', area: 'area', pie: 'circle', doughnut: 'ring' });
  const ONE_SERIES = new Set(['pie', 'doughnut']);
  const LEGEND = Object.freeze({ left: 'start', right: 'end', top: 'top', bottom: 'bottom' });
  const SIZE = Object.freeze({ width: 440, height: 280 });
  const CHART_NAMESPACES = xml.namespaceAttributes(['office', 'style', 'text', 'table', 'draw', 'fo', 'svg', 'xlink', 'chart']);
  const XML_DECLARATION = '<?xml version="1.0" encoding="UTF-8"?>';

  const isWhole = (value) => Number.isInteger(value) && value >= 0;
  const wholeRange = (range) => isObject(range) && ['minRow', 'maxRow', 'minCol', 'maxCol'].every((key) => isWhole(range[key])) && range.minRow <= range.maxRow && range.minCol <= range.maxCol;
  const byRows = (chart) => chart.dataOrientation === 'rows';
  const hasHeader = (chart) => chart.firstRowHeaders !== false;
  const hasLabels = (chart) => chart.firstColLabels !== false;
  const lengthOr = (value, fallback) => (Number.isFinite(Number(value)) && value !== null && value !== '' && Number(value) > 0 ? Number(value) : fallback);

  function sourceRangeOf(chart) {
    const range = isObject(chart) ? chart.sourceRange : null;
    if (!wholeRange(range)) return null;
    const rows = range.maxRow - range.minRow + 1;
    const cols = range.maxCol - range.minCol + 1;
    if (rows < LIMITS.minRows || rows > LIMITS.maxRows || cols < LIMITS.minCols || cols > LIMITS.maxCols) return null;
    return rows * cols <= LIMITS.maxCells ? range : null;
  }

  // Each sheet's cell values by row and column, indexed once per cell list:
  // a workbook's charts all read the same few sheets.
  const valueIndexes = new WeakMap();

  function valueIndex(sheet) {
    const cells = isObject(sheet) && Array.isArray(sheet.cells) ? sheet.cells : [];
    let index = valueIndexes.get(cells);
    if (index) return index;
    index = new Map();
    for (const entry of cells) {
      if (!Array.isArray(entry) || !isObject(entry[2])) continue;
      const [row, col, record] = entry;
      const value = record.cached !== undefined && record.cached !== null ? record.cached : record.v;
      if (value === undefined || value === null) continue;
      let line = index.get(row);
      if (!line) index.set(row, (line = new Map()));
      line.set(col, value);
    }
    valueIndexes.set(cells, index);
    return index;
  }

  function rangeValues(sheet) {
    const index = valueIndex(sheet);
    return (row, col) => {
      const line = index.get(row);
      return line && line.has(col) ? line.get(col) : '';
    };
  }

  // The range seen as series lines across category positions, whatever the orientation.
  function layoutOf(chart, range) {
    const rows = byRows(chart);
    const header = hasHeader(chart) ? 1 : 0;
    const labels = hasLabels(chart) ? 1 : 0;
    // In columns orientation a series is a column: its name sits in the header row.
    const seriesFirst = rows ? range.minRow + header : range.minCol + labels;
    const seriesLast = rows ? range.maxRow : range.maxCol;
    const categoryFirst = rows ? range.minCol + labels : range.minRow + header;
    const categoryLast = rows ? range.maxCol : range.maxRow;
    const at = (series, category) => (rows ? [series, category] : [category, series]);
    return { rows, header, labels, seriesFirst, seriesLast, categoryFirst, categoryLast, at };
  }

  function tableData(chart, sheet) {
    const range = sourceRangeOf(chart);
    if (!range) return null;
    const value = rangeValues(sheet);
    const layout = layoutOf(chart, range);
    const { rows, seriesFirst, seriesLast, categoryFirst, categoryLast, at } = layout;
    const seriesCount = seriesLast - seriesFirst + 1;
    const categoryCount = categoryLast - categoryFirst + 1;
    if (seriesCount < 1 || categoryCount < 1 || seriesCount > LIMITS.maxSeries) return null;
    const nameLine = rows ? layout.labels : layout.header;
    const categoryNameLine = rows ? layout.header : layout.labels;
    const categories = [];
    for (let index = 0; index < categoryCount; index++) {
      const position = categoryFirst + index;
      const named = categoryNameLine ? value(...(rows ? [range.minRow, position] : [position, range.minCol])) : '';
      categories.push(categoryNameLine ? String(named) : String(index + 1));
    }
    let numeric = false;
    const series = [];
    for (let index = 0; index < seriesCount; index++) {
      const line = seriesFirst + index;
      const name = nameLine ? String(value(...(rows ? [line, range.minCol] : [range.minRow, line]))) : `Series ${index + 1}`;
      const values = [];
      for (let position = categoryFirst; position <= categoryLast; position++) {
        const cell = value(...at(line, position));
        const number = typeof cell === 'number' && Number.isFinite(cell) ? cell : null;
        if (number !== null) numeric = true;
        values.push(number);
      }
      series.push({ name, values });
    }
    return numeric ? { categories, series } : null;
  }

  function canEdit(chart, sheet) {
    if (!isObject(chart) || !Object.prototype.hasOwnProperty.call(CLASSES, chart.type)) return false;
    if (chart.stackMode !== undefined && chart.stackMode !== null && chart.stackMode !== 'none') return false;
    if (listOf(chart.seriesSourceRefs).length || listOf(chart.secondaryAxisSeries).length) return false;
    if (listOf(chart.seriesTypes).some((type) => type !== null && type !== undefined && type !== chart.type)) return false;
    const data = tableData(chart, sheet);
    if (!data) return false;
    return !ONE_SERIES.has(chart.type) || data.series.length === 1;
  }

  const AXIS_TITLES = ['xAxisTitle', 'yAxisTitle', 'secondaryYAxisTitle'];
  const AXIS_LIMITS = [
    'xAxisMinimum', 'xAxisMaximum', 'xAxisMajorUnit', 'xAxisMinorUnit', 'yAxisMinimum', 'yAxisMaximum', 'yAxisMajorUnit', 'yAxisMinorUnit',
    'secondaryAxisMinimum', 'secondaryAxisMaximum', 'secondaryAxisMajorUnit', 'secondaryAxisMinorUnit',
    'valueAxisMin', 'valueAxisMax', 'valueAxisMajor', 'valueAxisMinor',
  ];
  const LABEL_MODES = new Set(['none', 'value', 'percentage', 'category']);
  const DASHED = new Set(['dash', 'dot']);
  // Only series drawn through points show their line style.
  const POINT_SERIES = new Set(['line', 'area']);

  // Whether the chart shows what its chart object leaves out: axis titles,
  // data labels, trendlines, its own axis limits or dashed series.
  function dropsDetails(chart) {
    if (!isObject(chart)) return false;
    if (AXIS_TITLES.some((key) => typeof chart[key] === 'string' && chart[key].trim() !== '')) return true;
    const labels = LABEL_MODES.has(chart.dataLabelMode) ? chart.dataLabelMode : chart.showDataLabels === true ? 'value' : 'none';
    if (labels !== 'none' || (isObject(chart.pointLabelOverrides) && Object.keys(chart.pointLabelOverrides).length)) return true;
    if (listOf(chart.trendlineTypes).some((type) => typeof type === 'string' && type !== 'none')) return true;
    if (AXIS_LIMITS.some((key) => typeof chart[key] === 'number' && Number.isFinite(chart[key]))) return true;
    return POINT_SERIES.has(chart.type) && [chart.seriesLineStyle, ...listOf(chart.seriesLineStyles)].some((style) => DASHED.has(style));
  }

  function linkInfo(chart, sheet) {
    const range = isObject(chart) ? chart.sourceRange : null;
    const name = isObject(sheet) && typeof sheet.name === 'string' ? sheet.name : '';
    if (!wholeRange(range) || !name.trim() || !hasHeader(chart) || !hasLabels(chart)) return null;
    if (range.maxRow === range.minRow || range.maxCol === range.minCol) return null;
    if (range.maxCol > LINK_LIMITS.lastCol || range.maxRow > LINK_LIMITS.lastRow) return null;
    const cell = (row, col) => relativeCellAddress(name, row, col);
    const span = (r1, c1, r2, c2) => `${cell(r1, c1)}:${cell(r2, c2)}`;
    const layout = layoutOf(chart, range);
    const { rows, seriesFirst, seriesLast, categoryFirst, categoryLast } = layout;
    const series = [];
    for (let line = seriesFirst; line <= seriesLast; line++) {
      series.push(
        rows
          ? { values: span(line, categoryFirst, line, categoryLast), label: span(line, range.minCol, line, range.minCol) }
          : { values: span(categoryFirst, line, categoryLast, line), label: span(range.minRow, line, range.minRow, line) },
      );
    }
    const categories = rows ? span(range.minRow, categoryFirst, range.minRow, categoryLast) : span(categoryFirst, range.minCol, categoryLast, range.minCol);
    return { categories, series, range: span(range.minRow, range.minCol, range.maxRow, range.maxCol) };
  }

  // The colours the sheet draws: of each series, or of each category for a
  // pie or doughnut, from the chart's own colours and its style's palette.
  const drawnColors = (chart, count) => root.VemraCharts.normalizedSeriesColors(chart, count);

  const colorStyle = (name, color) =>
    `<style:style style:name="${name}" style:family="chart"><style:graphic-properties draw:fill="solid" draw:fill-color="${color}" svg:stroke-color="${color}" draw:stroke="solid"/></style:style>`;

  // The value axis's major gridlines, drawn 1 px in the chart runtime's grid colour.
  const gridStyle = () =>
    `<style:style style:name="grid" style:family="chart"><style:graphic-properties svg:stroke-color="${root.VemraCharts.CANONICAL_CHART_VISUALS.grid}" svg:stroke-width="${pxToCm(1)}"/></style:style>`;

  // The chart's own table: the category names form its header column and the
  // series names its header row, which is how a chart reads labels from it.
  function localTableXml(data) {
    const cells = (row) => row.join('');
    const text = (value) => `<table:table-cell office:value-type="string">${paragraphXml(value)}</table:table-cell>`;
    const number = (value) =>
      value === null ? '<table:table-cell/>' : `<table:table-cell office:value-type="float" office:value="${value}"><text:p>${value}</text:p></table:table-cell>`;
    const columns =
      '<table:table-header-columns><table:table-column/></table:table-header-columns>' +
      `<table:table-columns><table:table-column table:number-columns-repeated="${data.series.length}"/></table:table-columns>`;
    const header = `<table:table-header-rows><table:table-row>${cells([text('Categories'), ...data.series.map((series) => text(series.name))])}</table:table-row></table:table-header-rows>`;
    const rows = data.categories
      .map((category, index) => `<table:table-row>${cells([text(category), ...data.series.map((series) => number(series.values[index]))])}</table:table-row>`)
      .join('');
    return `<table:table table:name="local-table">${columns}${header}<table:table-rows>${rows}</table:table-rows></table:table>`;
  }

  function build(chart, sheet) {
    if (!canEdit(chart, sheet)) return null;
    const data = tableData(chart, sheet);
    const link = linkInfo(chart, sheet);
    const chartClass = CLASSES[chart.type];
    const lastRow = data.categories.length + 1;
    const local = (col, from, to) => `local-table.$${col}$${from}:.$${col}$${to}`;
    const oneSeries = ONE_SERIES.has(chart.type);
    // A pie's slices each take their category's colour (a reader keeps them
    // only beside a style of the series).
    const pointColors = oneSeries ? drawnColors(chart, data.categories.length) : [];
    const seriesColors = oneSeries ? pointColors.slice(0, 1) : drawnColors(chart, data.series.length);
    const gridlines = !oneSeries && root.VemraCharts.normalizeWorksheetChart(chart).showGridlines;
    const styles =
      '<style:style style:name="chart-root" style:family="chart"><style:chart-properties chart:auto-size="true"/></style:style>' +
      `<style:style style:name="plot" style:family="chart"><style:chart-properties chart:three-dimensional="false" chart:vertical="${chart.type === 'bar'}"/></style:style>` +
      seriesColors.map((color, index) => colorStyle(`series${index + 1}`, color)).join('') +
      pointColors.map((color, index) => colorStyle(`point${index + 1}`, color)).join('') +
      (gridlines ? gridStyle() : '');
    const title = typeof chart.title === 'string' && chart.title ? `<chart:title><text:p>${xmlText(chart.title)}</text:p></chart:title>` : '';
    const legend = chart.showLegend === false ? '' : `<chart:legend chart:legend-position="${LEGEND[chart.legendPosition] || 'end'}"/>`;
    const lastColumn = columnLetters(data.series.length);
    const wholeRange = link ? link.range : `local-table.$A$1:.$${lastColumn}$${lastRow}`;
    const axes = oneSeries
      ? ''
      : `<chart:axis chart:dimension="x" chart:name="primary-x"><chart:categories table:cell-range-address="${xmlText(link ? link.categories : local('A', 2, lastRow))}"/></chart:axis>` +
        `<chart:axis chart:dimension="y" chart:name="primary-y">${gridlines ? '<chart:grid chart:class="major" chart:style-name="grid"/>' : ''}</chart:axis>`;
    const points = oneSeries
      ? pointColors.map((_, index) => `<chart:data-point chart:style-name="point${index + 1}"/>`).join('')
      : `<chart:data-point chart:repeated="${data.categories.length}"/>`;
    const seriesXml = data.series
      .map((series, index) => {
        const col = columnLetters(index + 1);
        const values = link ? link.series[index].values : local(col, 2, lastRow);
        const label = link ? link.series[index].label : `local-table.$${col}$1`;
        return (
          `<chart:series chart:class="chart:${chartClass}" chart:style-name="series${index + 1}" chart:values-cell-range-address="${xmlText(values)}" chart:label-cell-address="${xmlText(label)}">` +
          `${points}</chart:series>`
        );
      })
      .join('');
    const width = lengthOr(chart.width, SIZE.width);
    const height = lengthOr(chart.height, SIZE.height);
    const content =
      `${XML_DECLARATION}<office:document-content ${CHART_NAMESPACES} office:version="1.3"><office:automatic-styles>${styles}</office:automatic-styles>` +
      `<office:body><office:chart><chart:chart svg:width="${pxToCm(width)}" svg:height="${pxToCm(height)}" xlink:href="${link ? '..' : '.'}" xlink:type="simple" chart:class="chart:${chartClass}" chart:style-name="chart-root">` +
      `${title}${legend}<chart:plot-area chart:style-name="plot" table:cell-range-address="${xmlText(wholeRange)}" chart:data-source-has-labels="both">${axes}${seriesXml}</chart:plot-area>` +
      `${localTableXml(data)}</chart:chart></office:chart></office:body></office:document-content>`;
    const stylesXml =
      `${XML_DECLARATION}<office:document-styles ${CHART_NAMESPACES} office:version="1.3"><office:styles/><office:automatic-styles/><office:master-styles/></office:document-styles>`;
    return { content, styles: stylesXml, seriesCount: data.series.length, categoryCount: data.categories.length, linkedRange: link ? link.range : null };
  }

  return Object.freeze({ build, canEdit, dropsDetails, tableData, linkInfo });
});
