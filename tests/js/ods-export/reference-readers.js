'use strict';
// Outside readers of an ODS file, each bounded in time: xmllint, our own
// importer (build/vemra-import) and LibreOffice Calc converting to CSV.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { repoRoot } = require('../helpers/page-scripts.js');

const IMPORTER = path.join(repoRoot, process.env.BUILD || 'build', 'vemra-import');
const OFFICE_TIMEOUT_MS = 180000;

function onPath(program) {
  return spawnSync('sh', ['-c', `command -v ${program}`], { encoding: 'utf8' }).status === 0;
}

// Why a reader cannot run here, or '' when it can.
function missing(reader) {
  if (reader === 'importer') return fs.existsSync(IMPORTER) ? '' : `${IMPORTER} is not built (make build)`;
  if (reader === 'xmllint') return onPath('xmllint') ? '' : 'xmllint is not installed (scripts/setup)';
  if (reader === 'unzip' || reader === 'pdftotext') return onPath(reader) ? '' : `${reader} is not installed (scripts/setup)`;
  return onPath('soffice') ? '' : 'LibreOffice Calc is not installed (scripts/setup)';
}

function run(program, args, timeout) {
  const result = spawnSync(program, args, { encoding: 'utf8', timeout, maxBuffer: 64 * 1024 * 1024 });
  if (result.error) throw result.error;
  return result;
}

const tempDir = () => fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-ods-'));

// xmllint's complaints about one XML text ('' when well-formed).
function xmlProblems(text) {
  const dir = tempDir();
  try {
    const file = path.join(dir, 'part.xml');
    fs.writeFileSync(file, text);
    const result = run('xmllint', ['--noout', file], 30000);
    return result.status === 0 ? '' : result.stderr || `xmllint exit ${result.status}`;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The workbook document our native importer makes of the bytes.
function importOds(bytes) {
  const dir = tempDir();
  try {
    const file = path.join(dir, 'book.ods');
    fs.writeFileSync(file, bytes);
    const result = run(IMPORTER, [file], 60000);
    if (result.status !== 0) throw new Error(`vemra-import failed: ${result.stderr}`);
    return JSON.parse(result.stdout);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Every formula is computed again on load, whoever wrote the file.
const RECALCULATE_ON_LOAD = `<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
`;

// LibreOffice Calc converting the bytes in a fresh profile that recalculates
// on load; `read(outDir)` takes what it needs from the output folder.
function officeConvert(bytes, filter, read) {
  const dir = tempDir();
  try {
    fs.mkdirSync(path.join(dir, 'profile', 'user'), { recursive: true });
    fs.writeFileSync(path.join(dir, 'profile', 'user', 'registrymodifications.xcu'), RECALCULATE_ON_LOAD);
    const file = path.join(dir, 'book.ods');
    fs.writeFileSync(file, bytes);
    const args = ['--headless', '--norestore', `-env:UserInstallation=file://${dir}/profile`, '--convert-to', filter, '--outdir', path.join(dir, 'out'), file];
    const result = run('soffice', args, OFFICE_TIMEOUT_MS);
    return read(path.join(dir, 'out'), `${result.stdout}${result.stderr}`);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Each sheet as rows of CSV fields, by sheet name, with raw (not as shown)
// values in UTF-8.
function officeCsv(bytes, sheetNames) {
  const filter = 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1';
  return officeConvert(bytes, filter, (out, log) => {
    const sheets = {};
    for (const name of sheetNames) {
      const csv = path.join(out, `book-${name}.csv`);
      if (!fs.existsSync(csv)) throw new Error(`LibreOffice wrote no CSV for ${name}: ${log}`);
      sheets[name] = parseCsv(fs.readFileSync(csv, 'utf8'));
    }
    return sheets;
  });
}

// The workbook as LibreOffice saves it in the other spreadsheet format: the
// text of each XML part, by name.
function officeXlsxParts(bytes) {
  return officeConvert(bytes, 'xlsx', (out, log) => {
    const xlsx = path.join(out, 'book.xlsx');
    if (!fs.existsSync(xlsx)) throw new Error(`LibreOffice wrote no XLSX: ${log}`);
    const names = run('unzip', ['-Z1', xlsx], 30000).stdout.split('\n').filter((name) => name.endsWith('.xml'));
    return Object.fromEntries(names.map((name) => [name, run('unzip', ['-p', xlsx, name], 30000).stdout]));
  });
}

// The text LibreOffice prints to PDF, page by page joined.
function officePdfText(bytes) {
  return officeConvert(bytes, 'pdf', (out, log) => {
    const pdf = path.join(out, 'book.pdf');
    if (!fs.existsSync(pdf)) throw new Error(`LibreOffice wrote no PDF: ${log}`);
    return run('pdftotext', ['-layout', pdf, '-'], 30000).stdout;
  });
}

function parseCsv(text) {
  const rows = [[]];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const ch = text[i];
    if (quoted) {
      if (ch === '"' && text[i + 1] === '"') field += text[i++];
      else if (ch === '"') quoted = false;
      else field += ch;
    } else if (ch === '"') quoted = true;
    else if (ch === ',') {
      rows[rows.length - 1].push(field);
      field = '';
    } else if (ch === '\n' || ch === '\r') {
      if (ch === '\r' && text[i + 1] === '\n') i++;
      rows[rows.length - 1].push(field);
      field = '';
      rows.push([]);
    } else field += ch;
  }
  rows[rows.length - 1].push(field);
  if (rows.length > 1 && rows[rows.length - 1].length === 1 && rows[rows.length - 1][0] === '') rows.pop();
  return rows;
}

module.exports = { missing, xmlProblems, importOds, officeCsv, officeXlsxParts, officePdfText, parseCsv };
