'use strict';
// Runs LibreOffice Calc as a bench peer over sheets given as arrays of rows:
// writes them to an XLSX (formulas without cached values), and drives the
// headless office through libreoffice-calc-peer.py (UNO bridge). Gives its
// times and checksums, or null with the reason when it cannot run here.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const SYSTEM_PYTHON = '/usr/bin/python3';

// python3-uno is a bench-only package: installed here, when missing, if this
// machine lets us (root with apt-get); nothing else needs it.
function unoAvailable() {
  const hasUno = () => spawnSync(SYSTEM_PYTHON, ['-c', 'import uno'], { stdio: 'ignore' }).status === 0;
  if (spawnSync('sh', ['-c', 'command -v soffice'], { stdio: 'ignore' }).status !== 0) return 'soffice is not installed';
  if (hasUno()) return null;
  if (typeof process.getuid !== 'function' || process.getuid() !== 0) return 'python3-uno is not installed (apt-get install python3-uno)';
  spawnSync('apt-get', ['install', '-y', '-q', 'python3-uno'], { stdio: 'ignore', env: { ...process.env, DEBIAN_FRONTEND: 'noninteractive' } });
  return hasUno() ? null : 'python3-uno could not be installed';
}

function writeXlsx(sheets, file) {
  const XLSX = require('xlsx');
  const book = XLSX.utils.book_new();
  for (const [name, rows] of Object.entries(sheets)) {
    const sheet = {};
    let maxCol = 0;
    rows.forEach((row, r) =>
      row.forEach((value, c) => {
        if (value === null || value === undefined) return;
        maxCol = Math.max(maxCol, c);
        const cell = typeof value === 'string' && value[0] === '=' ? { t: 'n', f: value.slice(1) } : { t: typeof value === 'number' ? 'n' : 's', v: value };
        sheet[XLSX.utils.encode_cell({ r, c })] = cell;
      })
    );
    sheet['!ref'] = XLSX.utils.encode_range({ s: { r: 0, c: 0 }, e: { r: rows.length - 1, c: maxCol } });
    XLSX.utils.book_append_sheet(book, sheet, name);
  }
  XLSX.writeFile(book, file);
}

// job: { sheets, formulaRanges: [[sheet, 'A1:B2'], ...], edits: [{ sheet, row, col, value }],
//   actions: [{ kind: 'copyPaste', sheet, source, target } | { kind: 'sort', sheet, range, column }] }
// Each action gives its time and a check: the pasted block's sum, or whether the key column is ascending.
function runLibreOffice(job) {
  const missing = unoAvailable();
  if (missing) return { skipped: missing };
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-lo-calc-'));
  try {
    const file = path.join(scratch, 'workbook.xlsx');
    writeXlsx(job.sheets, file);
    const jobFile = path.join(scratch, 'job.json');
    fs.writeFileSync(jobFile, JSON.stringify({ file, formulaRanges: job.formulaRanges, edits: job.edits, actions: job.actions || [] }));
    const run = spawnSync(SYSTEM_PYTHON, [path.join(__dirname, 'libreoffice-calc-peer.py'), jobFile], { encoding: 'utf8', timeout: 600000 });
    if (run.status !== 0) return { skipped: `the LibreOffice peer failed: ${(run.stderr || '').trim().split('\n').pop()}` };
    return JSON.parse(run.stdout.trim().split('\n').pop());
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

module.exports = { runLibreOffice };
