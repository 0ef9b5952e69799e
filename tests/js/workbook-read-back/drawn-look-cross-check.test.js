'use strict';
// What the student drew, saved by our writers and read by LibreOffice (the
// flat ODS it saves of the file): each shape, text frame and line takes the
// fill, outline and text colour the sheet draws it with, its own or the
// defaults; each chart its gridlines and the colours the sheet paints; the
// author is the one who made the workbook. What a file cannot draw is named
// by the save question instead. Needs the C++ build for the XLSX rows.
const test = require('node:test');
const assert = require('node:assert/strict');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const { WorkbookModel } = require('../../../engine/workbook-model.js');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');
const { loadOdsInPage } = require('../ods-export/load-ods.js');
const { range } = require('../ods-export/feature-workbook.js');
const { missing, officeFlatOds, exportXlsx, xlsxParts } = require('../ods-export/reference-readers.js');

const { ods } = loadOdsInPage();
const page = loadScripts(
  pageScripts(
    'editor/assets/js/vemra-suitex/vemra-graphics',
    'editor/assets/js/vemra-suitex/vemra-charts',
    'editor/assets/js/file-formats/workbook-features.js',
    'editor/assets/js/file-formats/xlsx-limitations.js',
  ),
);
const graphics = page.VemraGraphics;
const charts = page.VemraCharts;
const { xlsxLostFeatures } = page.VemraDesktopPlatformParts.xlsxLimitations;

const AUTHOR = 'Ana Kovač';
const at = (row, col) => ({ row, col, offsetX: 0, offsetY: 0 });
// As the draw tools make them: a type and a box, nothing of their look.
const OBJECTS = [
  ['a rectangle drawn with the defaults', { type: 'shape', shape: 'rectangle', width: 120, height: 60 }],
  ['a star drawn with the defaults', { type: 'shape', shape: 'star', width: 80, height: 80 }],
  ['an oval with a label', { type: 'shape', shape: 'oval', width: 120, height: 60, text: 'Note' }],
  ['a shape in its own colours', { type: 'shape', shape: 'hexagon', width: 90, height: 60, fillColor: '#204060', lineColor: '#ff8800', lineWidth: 5, text: 'Dark' }],
  ['a text frame drawn with the defaults', { type: 'text', width: 160, height: 60, text: 'Text' }],
  ['a line drawn with the defaults', { type: 'line', lineKind: 'line', width: 150, height: 20, lineWidth: 3 }],
  ['an arrow turned a quarter', { type: 'line', lineKind: 'arrow', width: 150, height: 20, lineWidth: 3, rotation: 90 }],
];
const GRADIENT = ['a shape with a gradient', { type: 'shape', shape: 'rectangle', width: 100, height: 50, fillType: 'gradient', fillColor1: '#336699', fillColor2: '#ffffff' }];
const CHARTS = [
  ['a column chart drawn with the defaults', { type: 'column' }],
  ['a line chart without gridlines in its own colours', { type: 'line', showGridlines: false, seriesColors: ['#aa2211', null] }],
  ['a bar chart in another style', { type: 'bar', chartStyleId: 27 }],
  ['a pie chart', { type: 'pie', sourceRange: range(0, 0, 4, 1) }],
];

const named = (label, index, object) => ({ ...object, name: `drawing-${index}`, anchor: at(8 + 4 * index, 0), label });

function dataCells() {
  const cells = [[0, 0, { v: 'Month' }], [0, 1, { v: 'Sales' }], [0, 2, { v: 'Costs' }]];
  for (let row = 1; row <= 4; row++) cells.push([row, 0, { v: `M${row}` }], [row, 1, { v: row * 10 }], [row, 2, { v: 25 - row * 4 }]);
  return cells;
}

function documentOf(objects) {
  return {
    title: 'Drawn',
    properties: { author: AUTHOR },
    sheets: [
      {
        id: 'data',
        name: 'Data',
        cells: dataCells(),
        objects: objects.map(([label, object], index) => named(label, index, object)),
        charts: CHARTS.map(([label, fields], index) => ({
          id: `chart-${index + 1}`,
          title: label,
          sourceSheetId: 'data',
          sourceRange: range(0, 0, 4, 2),
          anchor: at(2 + 20 * index, 8),
          ...fields,
        })),
      },
    ],
  };
}

const model = new WorkbookModel(documentOf(OBJECTS));
const odsFile = () => ods.build(ods.prepareDocument(model, new CalculationEngine(model)), 'en');

// --- What the sheet draws ---

// A document that keeps the SVG elements a shape is drawn with.
const svgDocument = {
  createElementNS: (ns, name) => ({ name, attributes: {}, children: [], setAttribute(key, value) { this.attributes[key] = value; }, appendChild(child) { this.children.push(child); } }),
};

const hexOf = (color) => String(color).toLowerCase();

// {fill, stroke, width (px), text} as the sheet draws the object.
function drawnLook(object) {
  const look = graphics.objectLook(object);
  if (object.type === 'shape') {
    const svg = graphics.shapeElementMarkup(svgDocument, object);
    const outline = svg.children[svg.children.length - 1].attributes;
    return { fill: hexOf(outline.fill), stroke: hexOf(outline.stroke), width: outline['stroke-width'], text: hexOf(look.textColor) };
  }
  const fill = look.fill.kind === 'solid' ? look.fill.color : 'none';
  return { fill: hexOf(fill), stroke: hexOf(look.lineColor), width: look.lineWidth, text: object.type === 'text' ? hexOf(look.textColor) : undefined };
}

// The colours and gridlines the chart painter draws for a chart of the data.
function paintedChart(chart) {
  const record = charts.normalizeWorksheetChart(chart);
  const oneSeries = record.type === 'pie';
  const data = oneSeries
    ? { categories: ['M1', 'M2', 'M3', 'M4'], series: [{ name: 'Sales', values: [10, 20, 30, 40] }] }
    : { categories: ['M1', 'M2', 'M3', 'M4'], series: [{ name: 'Sales', values: [10, 20, 30, 40] }, { name: 'Costs', values: [21, 17, 13, 9] }] };
  const scene = charts.placedChartScene(charts.canonicalEmbeddedFromWorksheet(record, data), record.width, record.height, { locale: 'en' });
  if (oneSeries) return { colors: scene.pie.slices.map((slice) => slice.color), gridlines: false };
  const colors = data.series.map((_, index) => scene.series.find((item) => item.seriesIndex === index).color);
  return { colors, gridlines: scene.valueAxis.major.some((tick) => tick.gridLine !== null), grid: charts.CANONICAL_CHART_VISUALS.grid };
}

// --- What LibreOffice reads ---

const attribute = (tag, name) => {
  const found = new RegExp(`\\s${name}="([^"]*)"`).exec(tag);
  return found ? found[1] : undefined;
};
// Lengths LibreOffice writes in inches or centimetres, as pixels.
const pixels = (length) => {
  const found = /^(-?[\d.]+)(in|cm)$/.exec(length || '');
  if (!found) return undefined;
  return Number(found[1]) * (found[2] === 'in' ? 96 : 96 / 2.54);
};

// Each named style of a family in a part of the flat file: name -> its text.
function stylesIn(text, family) {
  const styles = new Map();
  for (const match of text.matchAll(new RegExp(`<style:style style:name="([^"]+)" style:family="${family}"[^>]*>([\\s\\S]*?)</style:style>`, 'g'))) styles.set(match[1], match[2]);
  return styles;
}

// {fill, stroke, width, text, element} of the drawing LibreOffice holds under `name`.
function officeDrawing(flat, name) {
  const element = new RegExp(`<draw:(\\w+)[^>]*draw:name="${name}"[^>]*>`).exec(flat);
  assert.ok(element, `${name} is in the file`);
  const style = stylesIn(flat, 'graphic').get(attribute(element[0], 'draw:style-name')) || '';
  const graphic = /<style:graphic-properties[^>]*>/.exec(style)[0];
  const text = /<style:text-properties[^>]*>/.exec(style);
  const filled = attribute(graphic, 'draw:fill') === 'solid';
  const stroked = attribute(graphic, 'draw:stroke') !== 'none';
  return {
    fill: filled ? hexOf(attribute(graphic, 'draw:fill-color')) : 'none',
    stroke: stroked ? hexOf(attribute(graphic, 'svg:stroke-color')) : 'none',
    width: stroked ? pixels(attribute(graphic, 'svg:stroke-width')) : 0,
    text: text ? hexOf(attribute(text[0], 'fo:color')) : undefined,
    element: element[0],
  };
}

// {colors, gridlines, grid} of the chart object LibreOffice holds in the frame named `title`.
function officeChart(flat, title) {
  const start = flat.search(new RegExp(`<draw:frame[^>]*draw:name="${title}"`));
  assert.ok(start >= 0, `${title} is in the file`);
  const object = flat.slice(start, flat.indexOf('</draw:object>', start));
  const styles = stylesIn(object, 'chart');
  const fillOf = (name) => hexOf(attribute(/<style:graphic-properties[^>]*>/.exec(styles.get(name))[0], 'draw:fill-color'));
  const points = [...object.matchAll(/<chart:data-point[^>]*chart:style-name="([^"]+)"/g)].map((m) => fillOf(m[1]));
  const series = [...object.matchAll(/<chart:series[^>]*chart:style-name="([^"]+)"/g)].map((m) => fillOf(m[1]));
  const valueAxis = /<chart:axis chart:dimension="y"[\s\S]*?(?:<\/chart:axis>|\/>)/.exec(object);
  const grid = valueAxis ? /<chart:grid chart:style-name="([^"]+)" chart:class="major"/.exec(valueAxis[0]) : null;
  return {
    colors: points.length ? points : series,
    gridlines: Boolean(grid),
    grid: grid ? hexOf(attribute(/<style:graphic-properties[^>]*>/.exec(styles.get(grid[1]))[0], 'svg:stroke-color')) : undefined,
  };
}

const skipUnless = (...readers) => ({ skip: readers.map(missing).find(Boolean) || false });
let flatOds = null;
const officeOds = () => flatOds || (flatOds = officeFlatOds({ book: odsFile().bytes }).book);

test('ODS: LibreOffice reads each drawing in the look the sheet draws it with', skipUnless('soffice'), () => {
  const flat = officeOds();
  for (const [label, object] of OBJECTS) {
    const index = OBJECTS.findIndex((entry) => entry[0] === label);
    const { element, ...read } = officeDrawing(flat, `drawing-${index}`);
    const drawn = drawnLook(object);
    assert.ok(Math.abs(read.width - drawn.width) < 0.05, `${label}: outline ${read.width} px, drawn ${drawn.width} px`);
    assert.deepEqual({ ...read, width: 0 }, { ...drawn, width: 0, text: object.type === 'line' ? undefined : drawn.text }, label);
  }
});

test('ODS: LibreOffice draws each line where the sheet draws it', skipUnless('soffice'), () => {
  const flat = officeOds();
  for (const [label, object] of OBJECTS.filter(([, object]) => object.type === 'line')) {
    const index = OBJECTS.findIndex((entry) => entry[0] === label);
    const { element } = officeDrawing(flat, `drawing-${index}`);
    const stroke = graphics.lineStroke(object);
    // The stroke's ends in its box, turned about the box's centre (x grows right, y down).
    const turn = ((object.rotation || 0) * Math.PI) / 180;
    const ends = [stroke.points[0], stroke.points[stroke.points.length - 1]].map(({ x, y }) => {
      const [dx, dy] = [x - stroke.w / 2, y - stroke.h / 2];
      return [stroke.w / 2 + dx * Math.cos(turn) - dy * Math.sin(turn), stroke.h / 2 + dx * Math.sin(turn) + dy * Math.cos(turn)];
    });
    const read = [['svg:x1', 'svg:y1'], ['svg:x2', 'svg:y2']].map((pair) => pair.map((name) => pixels(attribute(element, name))));
    for (let end = 0; end < 2; end++) {
      for (let axis = 0; axis < 2; axis++) assert.ok(Math.abs(read[end][axis] - ends[end][axis]) < 0.5, `${label}: end ${end + 1} at ${read[end]}, drawn at ${ends[end]}`);
    }
  }
});

test('ODS: LibreOffice shows each chart with the gridlines and colours the sheet paints', skipUnless('soffice'), () => {
  const flat = officeOds();
  for (const [label, fields] of CHARTS) {
    const painted = paintedChart({ sourceRange: range(0, 0, 4, 2), ...fields });
    const read = officeChart(flat, label);
    assert.deepEqual(read.colors, painted.colors.map(hexOf), `${label}: colours`);
    assert.equal(read.gridlines, painted.gridlines, `${label}: gridlines`);
    if (painted.gridlines) assert.equal(read.grid, hexOf(painted.grid), `${label}: gridline colour`);
  }
});

test('ODS: the question names only what the file cannot draw', () => {
  assert.deepEqual([...odsFile().lost], []);
  const withGradient = new WorkbookModel(documentOf([GRADIENT]));
  assert.deepEqual([...ods.build(ods.prepareDocument(withGradient, new CalculationEngine(withGradient)), 'en').lost], ['fills']);
});

test('ODS: LibreOffice reads the author as the one who made the workbook', skipUnless('soffice'), () => {
  const meta = /<office:meta>([\s\S]*?)<\/office:meta>/.exec(officeOds())[1];
  assert.match(meta, new RegExp(`<meta:initial-creator>${AUTHOR}</meta:initial-creator>`));
});

test('XLSX: the file holds no drawings and the question names them; the author is the creator', skipUnless('exporter', 'unzip', 'soffice'), () => {
  const document = model.toJSON();
  assert.deepEqual([...xlsxLostFeatures(document)], ['charts', 'shapes', 'textFrames']);
  const bytes = exportXlsx(document);
  const parts = xlsxParts(bytes);
  assert.deepEqual(Object.keys(parts).filter((name) => /drawing|chart/.test(name)), []);
  assert.match(parts['docProps/core.xml'], new RegExp(`<dc:creator>${AUTHOR}</dc:creator>`));
  const flat = officeFlatOds({ book: bytes }, 'xlsx').book;
  assert.match(/<office:meta>([\s\S]*?)<\/office:meta>/.exec(flat)[1], new RegExp(`<meta:initial-creator>${AUTHOR}</meta:initial-creator>`));
});
