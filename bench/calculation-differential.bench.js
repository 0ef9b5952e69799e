'use strict';
// The long run of the calculation engine's differential check: many thousand
// random workbooks and edit sequences, each value read after an edit compared
// with a fresh engine over a copy of the model. Run it before landing engine work.
//   node bench/calculation-differential.bench.js [workbooks] [first seed] [edits]
// Prints the workbooks that diverge, without and with cycles, and the first
// difference of each kind; then the same for fresh engines that read the
// formulas first, and every cell first, in random orders; then long edit
// sequences over workbooks with cycles, where a kind of divergence needs many
// edits to build up, the last of them with formulas that ask whether cells
// are blank or hold formulas; last, arrays
// spilling over stored empty texts, read first and edited 30 times, in one
// engine over the workbooks in turn. Exits with 1 when a workbook without
// cycles, or one with arrays over empty texts, diverges.
const { checkWorkbook, checkFirstReads } = require('../tests/js/calculation-engine/random-workbooks.js');
const { CalculationEngine } = require('../engine/calculation-engine.js');

const WORKBOOKS = Math.max(1, Number(process.argv[2]) || 5000);
const FIRST_SEED = Number(process.argv[3]) || 100000;
const EDITS = Math.max(1, Number(process.argv[4]) || 10);
const LONG_WORKBOOKS = Math.max(1, Math.round(WORKBOOKS / 5));
const LONG_EDITS = 30;

function runKind(cycles, check = checkWorkbook, kind = '', workbooks = WORKBOOKS, edits = EDITS) {
  const started = Date.now();
  const diverged = [];
  let first = null;
  for (let seed = FIRST_SEED; seed < FIRST_SEED + workbooks; seed++) {
    const difference = check(seed, { cycles, edits });
    if (!difference) continue;
    diverged.push(seed);
    if (!first) first = difference;
  }
  const label = kind + (cycles ? 'with cycles' : 'without cycles');
  console.log(`${label}: ${diverged.length} of ${workbooks} workbooks diverge (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  if (diverged.length) console.log(`  seeds: ${diverged.slice(0, 40).join(' ')}${diverged.length > 40 ? ' ...' : ''}\n  first: ${first}`);
  return diverged.length;
}

const acyclic = runKind(false);
runKind(true);
const acyclicFirstReads = runKind(false, checkFirstReads, 'formulas or every cell read first by a fresh engine, ');
runKind(true, checkFirstReads, 'formulas or every cell read first by a fresh engine, ');
runKind(true, checkWorkbook, `${LONG_EDITS} edits each, `, LONG_WORKBOOKS, LONG_EDITS);
const askingBlank = (seed, options) => checkWorkbook(seed, { ...options, recordReads: true });
runKind(true, askingBlank, `${LONG_EDITS} edits each, formulas asking whether cells are blank, `, LONG_WORKBOOKS, LONG_EDITS);
// Spills over stored empty texts, which leave an array room, with one engine
// pointed at each workbook in turn as the editor's is.
const engine = new CalculationEngine(null);
const overEmptyTexts = (check) => (seed, options) => check(seed, { ...options, emptyTexts: true, engine });
let spills = 0;
for (const cycles of [false, true]) {
  spills += runKind(cycles, overEmptyTexts(checkFirstReads), 'spills over empty texts read first, one engine, ');
  spills += runKind(cycles, overEmptyTexts(checkWorkbook), `spills over empty texts, ${LONG_EDITS} edits each, one engine, `, LONG_WORKBOOKS, LONG_EDITS);
}
process.exitCode = acyclic + acyclicFirstReads + spills > 0 ? 1 : 0;
