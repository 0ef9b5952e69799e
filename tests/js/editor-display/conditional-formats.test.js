'use strict';
// Conditional formats: which rules match a cell, the merged style, the visuals
// and the look of table rows.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createDisplayApp, fillCells } = require('../helpers/display-app.js');

const column = (rows, col = 0) => ({ minRow: 0, maxRow: rows - 1, minCol: col, maxCol: col });

function sheetWithRules(values, rules) {
  const app = createDisplayApp();
  const entries = {};
  values.forEach((value, index) => {
    if (value !== null) entries[`A${index + 1}`] = String(value);
  });
  const sheet = fillCells(app, entries);
  sheet.conditionalFormats = rules.map((rule, index) => Object.assign({ id: `cf-${index}`, range: column(values.length), value: '', value2: '', style: {}, visual: null }, rule));
  const effect = (row) => app.conditionalEffectsForCell(sheet, row, 0);
  const matched = () => values.map((_, row) => Object.keys(effect(row).style).length > 0);
  return { app, sheet, effect, matched };
}

test('each rule type matches the cells it should', () => {
  const mark = { fillColor: '#ffcccc' };
  const values = [1, 2, 3, 4, 'Apple', 'apple', null, ' ', '4'];
  const cases = [
    [{ type: 'greater', value: '2' }, [false, false, true, true, false, false, false, false, true]],
    [{ type: 'lessOrEqual', value: '2' }, [true, true, false, false, false, false, false, false, false]],
    [{ type: 'between', value: '3', value2: '2' }, [false, true, true, false, false, false, false, false, false]],
    [{ type: 'notBetween', value: '2', value2: '3' }, [true, false, false, true, false, false, false, false, true]],
    [{ type: 'between', value: '2', value2: 'x' }, Array(9).fill(false)],
    [{ type: 'equal', value: 'APPLE' }, [false, false, false, false, true, true, false, false, false]],
    [{ type: 'notEqual', value: '4' }, [true, true, true, false, true, true, true, true, false]],
    [{ type: 'contains', value: 'PP' }, [false, false, false, false, true, true, false, false, false]],
    [{ type: 'beginsWith', value: 'a' }, [false, false, false, false, true, true, false, false, false]],
    [{ type: 'blank' }, [false, false, false, false, false, false, true, true, false]],
    [{ type: 'nonblank' }, [true, true, true, true, true, true, false, false, true]],
    [{ type: 'duplicate' }, [false, false, false, true, true, true, false, false, true]],
    [{ type: 'unique' }, [true, true, true, false, false, false, false, true, false]],
    [{ type: 'aboveAverage' }, [false, false, true, true, false, false, false, false, true]],
    [{ type: 'top', value: '2' }, [false, false, false, true, false, false, false, false, true]],
    [{ type: 'bottom', value: '0' }, [true, true, true, true, false, false, false, false, true]],
    [{ type: 'formula', value: '=A1>=$A$3' }, [false, false, true, true, true, true, false, false, true]],
    [{ type: 'formula', value: 'A1>1' }, Array(9).fill(false)],
    [{ type: 'formula', value: '=1/0' }, Array(9).fill(false)],
    [{ type: 'mystery' }, Array(9).fill(false)],
  ];
  for (const [rule, expected] of cases) {
    const { matched } = sheetWithRules(values, [Object.assign({ style: mark }, rule)]);
    assert.deepEqual(matched(), expected, JSON.stringify(rule));
  }
});

test('top and bottom over 1..4 pick the two largest, and ten by default', () => {
  const top = sheetWithRules([1, 2, 3, 4], [{ type: 'top', value: '2', style: { bold: true } }]);
  assert.deepEqual(top.matched(), [false, false, true, true]);
  const bottom = sheetWithRules([1, 2, 3, 4], [{ type: 'bottom', value: '0', style: { bold: true } }]);
  assert.deepEqual(bottom.matched(), [true, true, true, true]);
});

test('earlier rules win their keys, and stop-if-true ends the walk', () => {
  const rules = [
    { type: 'greater', value: '0', style: { fillColor: '#111111' } },
    { type: 'greater', value: '0', style: { fillColor: '#222222', bold: true } },
  ];
  assert.deepEqual({ ...sheetWithRules([5], rules).effect(0).style }, { fillColor: '#111111', bold: true });
  rules[0].stopIfTrue = true;
  assert.deepEqual({ ...sheetWithRules([5], rules).effect(0).style }, { fillColor: '#111111' });
});

test('colour scales mix through the median, and equal values take the max colour', () => {
  const scale = sheetWithRules([0, 50, 100], [{ type: 'colorScale', visual: {} }]);
  assert.deepEqual([0, 1, 2].map((row) => scale.effect(row).visual.color), ['#f8696b', '#ffeb84', '#63be7b']);
  const skewed = sheetWithRules([0, 10, 100], [{ type: 'colorScale', visual: { minColor: '#000000', midColor: '#808080', maxColor: 'red' } }]);
  // Median 10 is the midpoint: 55 lies halfway between it and the max, whose invalid colour falls back.
  assert.equal(skewed.effect(1).visual.color, '#808080');
  const equal = sheetWithRules([7, 7], [{ type: 'colorScale', visual: {} }]);
  assert.deepEqual([equal.effect(0).visual.color, equal.effect(1).visual.color], ['#63be7b', '#63be7b']);
  assert.equal(sheetWithRules(['text'], [{ type: 'colorScale', visual: {} }]).effect(0).visual, null);
});

test('icon sets band values by their thresholds', () => {
  const values = [0, 33, 34, 66, 67, 100];
  const arrows = sheetWithRules(values, [{ type: 'iconSet', visual: { iconSet: 'arrows' } }]);
  const glyphs = values.map((_, row) => arrows.app.conditionalIconDisplay(arrows.effect(row).visual).glyph);
  assert.deepEqual(glyphs, ['▼', '▼', '▶', '▶', '▲', '▲']);
  assert.deepEqual({ ...arrows.app.conditionalIconDisplay(arrows.effect(5).visual) }, { glyph: '▲', color: '#2f9b62', count: 3 });

  const numbered = sheetWithRules(values, [
    { type: 'iconSet', visual: { iconSet: 'unknown', reverse: true, thresholds: [null, { type: 'num', value: 50 }, { type: 'max' }] } },
  ]);
  assert.deepEqual(values.map((_, row) => numbered.effect(row).visual.band), [2, 2, 2, 1, 1, 0]);
  const percentile = sheetWithRules([1, 2, 3, 4, 5], [{ type: 'iconSet', visual: { iconSet: 'ratings5', thresholds: [null, { type: 'percentile', value: 50 }] } }]);
  // 3 reaches the 50th percentile and the default threshold of band 2 (2.6), not that of band 3 (3.4).
  assert.deepEqual([0, 2, 4].map((row) => percentile.effect(row).visual.band), [0, 2, 4]);
  assert.deepEqual(
    [...percentile.app.conditionalIconPreview('circles4').map((icon) => icon.color)],
    ['#c84b52', '#d48731', '#c4a32a', '#2f9b62']
  );
});

test('data bars measure from the zero point and take the negative colour below it', () => {
  const bars = sheetWithRules([-50, 0, 150], [{ type: 'dataBar', visual: { negativeColor: '#ff0000', showValue: false, maxLength: 200 } }]);
  const visual = bars.effect(0).visual;
  assert.deepEqual([visual.color, visual.zero, visual.ratio, visual.showValue, visual.maxLength], ['#ff0000', 0.25, 0, false, 1]);
  assert.equal(bars.effect(2).visual.color, '#63c796');
  assert.ok(bars.app.visualHidesText(visual));
  const negative = sheetWithRules([-3, -3], [{ type: 'dataBar', visual: {} }]);
  assert.equal(negative.effect(0).visual.zero, 1);
});

test('statistics are kept until the workbook changes; effects until the next paint', () => {
  const { app, sheet, effect } = sheetWithRules([1, 2, 3], [{ type: 'aboveAverage', style: { bold: true } }]);
  assert.deepEqual([0, 1, 2].map((row) => effect(row).style.bold === true), [false, false, true]);
  app.state.workbook.setRaw(sheet, 3, 0, '100');
  sheet.conditionalFormats[0].range = column(4);
  app.state.conditionalCellEffectCache.clear();
  assert.equal(effect(2).style.bold, true, 'the cached statistics still hold');
  app.state.conditionalStatsCache.clear();
  app.state.conditionalCellEffectCache.clear();
  assert.equal(effect(2).style.bold, undefined);
});

test('a rule over whole columns reads only where values are', () => {
  const app = createDisplayApp();
  const sheet = fillCells(app, { A1: '=SEQUENCE(5)', A7: '9' });
  sheet.conditionalFormats = [{ id: 'cf-wide', type: 'aboveAverage', range: { minRow: 0, maxRow: 1048575, minCol: 0, maxCol: 16383 }, style: { bold: true }, visual: null }];
  const stats = app.conditionalRuleStats(sheet, sheet.conditionalFormats[0]);
  assert.deepEqual([...stats.numbers], [1, 2, 3, 4, 5, 9]);
  assert.equal(app.conditionalEffectsForCell(sheet, 4, 0).style.bold, true);
});

test('table rows take the header, band and totals look under the cell and conditional styles', () => {
  const app = createDisplayApp();
  const sheet = fillCells(app, { A1: 'Name', B1: 'Score', A2: 'x', A3: 'y', A4: 'z', A5: 'w' });
  const table = app.state.workbook.addTable(sheet, { minRow: 0, maxRow: 4, minCol: 0, maxCol: 1 }, { style: 'blue' });
  assert.ok(table);
  table.style = 'blue';
  table.showTotals = true;
  app.state.workbook.applyStyle(sheet, { minRow: 2, maxRow: 2, minCol: 0, maxCol: 0 }, { fillColor: '#abcdef' });
  sheet.conditionalFormats = [{ id: 'cf-1', type: 'equal', value: 'z', range: column(5), style: { textColor: '#ff0000' }, visual: null }];
  const styleAt = (row, col = 0) => {
    const cell = app.effectiveCellForRender(sheet, row, col, app.state.workbook.getCell(sheet, row, col));
    return cell && cell.s ? { ...cell.s } : null;
  };
  assert.deepEqual(styleAt(0), { fillColor: '#3178b5', textColor: '#ffffff', bold: true });
  assert.equal(styleAt(1), null);
  assert.deepEqual(styleAt(2), { fillColor: '#abcdef' });
  assert.deepEqual(styleAt(3), { textColor: '#ff0000' });
  assert.deepEqual(styleAt(4), { bold: true });
  app.sheetIsDark = () => true;
  assert.deepEqual(styleAt(2, 1), { fillColor: '#273744' });
  assert.equal(app.effectiveCellForRender(sheet, 9, 9, null), null);
});
