'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { loadScripts, repoRoot } = require('../helpers/page-scripts.js');
const required = require('../../../engine/formula-engine.js');

const CORE = [
  'values', 'addresses', 'coercions', 'numeric', 'argument-rules', 'function-table', 'tokenizer', 'operators',
  'parser', 'references', 'dispatcher', 'lambda', 'lazy-functions', 'trace-ast', 'trace',
];

// The page's order: core parts, the families' helpers, the families, then the main file.
function pageOrder() {
  const dir = path.join(repoRoot, 'engine', 'formula-engine');
  const files = fs.readdirSync(dir).filter((file) => file.endsWith('.js')).sort();
  const isFamily = (file) => file.startsWith('functions-');
  const helpers = files.filter((file) => !isFamily(file) && !CORE.includes(file.slice(0, -3)));
  const parts = CORE.map((name) => name + '.js').concat(helpers, files.filter(isFamily));
  return parts.map((file) => 'engine/formula-engine/' + file).concat('engine/formula-engine.js');
}

test('the page scripts install the same frozen engine that require returns', () => {
  const page = loadScripts(pageOrder()).VemraFormulaEngine;
  assert.ok(Object.isFrozen(page) && Object.isFrozen(required));
  assert.deepEqual(Object.keys(page).sort(), Object.keys(required).sort());
  for (const formula of ['=SUM(1,2)*2^3', '=LET(x,2,x&"a")', '=ROW()', '=FOO()']) {
    assert.deepEqual(page.evaluateFormula(formula, {}), required.evaluateFormula(formula, {}), formula);
  }
});

test('a family registers through the function table and the dispatcher checks its bounds', () => {
  const context = loadScripts(pageOrder().slice(0, -1));
  let seen = null;
  context.VemraFormulaEngineParts.defineFunctions('test-family', (lib) => [
    {
      name: 'TWICE.TEST',
      minArgs: 1,
      maxArgs: 2,
      volatile: true,
      call(args, ev) {
        seen = args;
        const n = lib.numberArg(ev, args[0]);
        return typeof n === 'number' ? n * 2 : n;
      },
    },
    { name: 'HUGE.TEST', call: () => Infinity },
  ]);
  vm.runInContext(fs.readFileSync(path.join(repoRoot, 'engine/formula-engine.js'), 'utf8'), context);
  const engine = context.VemraFormulaEngine;
  let marks = 0;
  const host = { markVolatile: () => marks++ };
  assert.equal(engine.evaluateFormula('=TWICE.TEST("1,5")', host), 3);
  assert.equal(marks, 1);
  assert.equal(engine.evaluateFormula('=TWICE.TEST(2,)', host), 4);
  assert.deepEqual(Array.from(seen), [2, undefined]);
  assert.equal(engine.evaluateFormula('=TWICE.TEST()', host), '#VALUE!');
  assert.equal(engine.evaluateFormula('=TWICE.TEST(1,2,3)', host), '#VALUE!');
  assert.equal(engine.evaluateFormula('=TWICE.TEST(1/0)', host), '#DIV/0!');
  assert.equal(engine.evaluateFormula('=HUGE.TEST()', host), '#NUM!');
});
