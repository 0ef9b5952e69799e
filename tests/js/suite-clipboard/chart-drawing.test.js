'use strict';
// The drawing a copied chart leaves for other programs: its laid-out scene as
// SVG elements, in drawing order, with every text escaped.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const page = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-plain-data.js', 'editor/assets/js/vemra-suitex/vemra-charts', 'editor/assets/js/vemra-suitex/vemra-clipboard'), { btoa, atob });
const clip = page.VemraClipboard;
const Charts = page.VemraCharts;

const chartItem = (type, data, settings = {}) =>
  clip.chartItemFromWorksheet({ id: 'c1', title: 'Sales & <costs>', type, width: 640, height: 380, ...settings }, data);

// Each element's tag and attributes, with the text it holds.
function elements(svg) {
  const found = [];
  for (const [, tag, attributes, body] of svg.matchAll(/<(\w+)([^>]*?)\/?>(?:([^<]*)<\/\1>)?/g)) {
    const attrs = Object.fromEntries([...attributes.matchAll(/([\w-]+)="([^"]*)"/g)].map(([, name, value]) => [name, value]));
    found.push({ tag, attrs, text: body === undefined ? null : body });
  }
  return found;
}

// Values from the page context carry its prototypes; compare as plain data.
const sceneOf = (item) => JSON.parse(JSON.stringify(Charts.placedChartScene(clip.embeddedChartConfig(item), 640, 380)));
const tagsOf = (list) => list.map((element) => element.tag).join(' ');

test('a column chart: frame, title, axis, categories, columns with labels, legend, in that order', () => {
  const data = { categories: ['North', 'South <b>'], series: [{ name: 'Units', values: [3, 1] }, { name: 'Returns\u0007', values: [1, 2] }] };
  const item = chartItem('column', data, { dataLabelMode: 'value' });
  const svg = clip.chartSvg(item, 640, 380);
  const scene = sceneOf(item);
  const list = elements(svg);
  const ticks = scene.valueAxis.major.length;
  const expected = ['svg', 'rect', 'text', ...Array(ticks).fill('line line text'), 'text text', 'rect text', 'rect text', 'rect text', 'rect text', 'rect text rect text'].join(' ');
  assert.equal(tagsOf(list), expected);
  const [, frame, title] = list;
  assert.deepEqual([frame.attrs.fill, frame.attrs.stroke], ['#ffffff', '#cfd8d3']);
  assert.deepEqual([title.text, title.attrs['font-size'], title.attrs['font-weight'], title.attrs['text-anchor'], title.attrs.x], ['Sales &amp; &lt;costs&gt;', '18', '600', 'middle', '320']);
  const grid = list[3];
  assert.deepEqual([grid.attrs.stroke, list[4].attrs.stroke], ['#d9dee5', '#8a94a3']);
  const texts = list.filter((element) => element.tag === 'text');
  assert.ok(texts.some((element) => element.text === 'South &lt;b&gt;' && element.attrs.fill === '#667085' && element.attrs['font-size'] === '10'));
  const columns = list.filter((element) => element.tag === 'rect' && element.attrs.width !== '9').slice(1);
  assert.deepEqual(columns.map((element) => element.attrs.fill), scene.series.map((entry) => entry.color));
  assert.deepEqual(columns.map((element) => Number(element.attrs.height)), scene.series.map((entry) => Math.round(entry.h * 100) / 100));
  const legend = list.slice(-4);
  assert.deepEqual(legend.map((element) => element.attrs.width || element.attrs['font-size']), ['9', '11', '9', '11']);
  assert.deepEqual([legend[1].text, legend[3].text], ['Units', 'Returns']);
});

test('hidden gridlines and axes leave out their lines and labels', () => {
  const data = { categories: ['A', 'B'], series: [{ name: 'S', values: [1, 2] }] };
  const cases = [
    [{ showGridlines: false }, (list) => !list.some((e) => e.attrs.stroke === '#d9dee5') && list.some((e) => e.attrs.stroke === '#8a94a3')],
    [{ showYAxis: false }, (list) => !list.some((e) => e.tag === 'line')],
    [{ showXAxis: false }, (list) => !list.some((e) => e.text === 'A') && list.some((e) => e.tag === 'line')],
  ];
  for (const [settings, holds] of cases) assert.ok(holds(elements(clip.chartSvg(chartItem('column', data, settings)))), JSON.stringify(settings));
});

test('a pie: a white-edged wedge per positive slice, its label at 0.65 of the radius, then the legend', () => {
  const data = { categories: ['Rent', 'Food', 'None'], series: [{ name: 'Budget', values: [3, 1, 0] }] };
  const item = chartItem('pie', data, { dataLabelMode: 'percentage' });
  const svg = clip.chartSvg(item);
  const pie = sceneOf(item).pie;
  const list = elements(svg);
  assert.equal(tagsOf(list), 'svg rect text path path text text rect text rect text rect text');
  const wedges = list.filter((element) => element.tag === 'path');
  assert.deepEqual(wedges.map((element) => [element.attrs.fill, element.attrs.stroke]), pie.slices.slice(0, 2).map((slice) => [slice.color, '#ffffff']));
  // The larger slice (three quarters) takes the long way round.
  assert.match(wedges[0].attrs.d, /^M[\d.]+,[\d.]+ L[\d.]+,[\d.]+ A[\d.]+,[\d.]+ 0 1 1 [\d.]+,[\d.]+ Z$/);
  const labels = list.filter((element) => element.tag === 'text' && element.attrs['font-size'] === '10');
  assert.deepEqual(labels.map((element) => element.text), ['75%', '25%']);
  pie.slices.slice(0, 2).forEach((slice, index) => {
    const middle = (slice.startAngle + slice.endAngle) / 2;
    assert.ok(Math.abs(Number(labels[index].attrs.x) - (pie.cx + 0.65 * pie.radius * Math.cos(middle))) < 0.01);
    assert.ok(Math.abs(Number(labels[index].attrs.y) - (pie.cy + 0.65 * pie.radius * Math.sin(middle))) < 0.01);
  });
});

test('one slice holding everything is a whole circle', () => {
  const list = elements(clip.chartSvg(chartItem('pie', { categories: ['All', 'Zero'], series: [{ name: 'S', values: [5, 0] }] })));
  assert.deepEqual(list.filter((element) => element.tag === 'circle' || element.tag === 'path').map((element) => element.tag), ['circle']);
});
