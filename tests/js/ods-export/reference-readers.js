'use strict';
// Outside readers of an ODS (or XLSX) file, each bounded in time: xmllint,
// our own importer (build/vemra-import), LibreOffice Calc converting to CSV
// and openpyxl (Debian's python3-openpyxl, run by the system's Python).
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { repoRoot } = require('../helpers/page-scripts.js');

const IMPORTER = path.join(repoRoot, process.env.BUILD || 'build', 'vemra-import');
const EXPORTER = path.join(repoRoot, process.env.BUILD || 'build', 'vemra-export');
const OFFICE_TIMEOUT_MS = 180000;
const SYSTEM_PYTHON = '/usr/bin/python3';
const OPENPYXL_READER = path.join(repoRoot, 'tests', 'cpp', 'fixtures', 'formats', 'read-with-openpyxl.py');

function onPath(program) {
  return spawnSync('sh', ['-c', `command -v ${program}`], { encoding: 'utf8' }).status === 0;
}

// Why a reader cannot run here, or '' when it can.
function missing(reader) {
  if (reader === 'importer') return fs.existsSync(IMPORTER) ? '' : `${IMPORTER} is not built (make build)`;
  if (reader === 'exporter') return fs.existsSync(EXPORTER) ? '' : `${EXPORTER} is not built (make build)`;
  if (reader === 'xmllint') return onPath('xmllint') ? '' : 'xmllint is not installed (scripts/setup)';
  if (reader === 'unzip' || reader === 'pdftotext') return onPath(reader) ? '' : `${reader} is not installed (scripts/setup)`;
  if (reader === 'openpyxl') {
    const probe = spawnSync(SYSTEM_PYTHON, ['-c', 'import openpyxl'], { encoding: 'utf8' });
    return probe.status === 0 ? '' : 'python3-openpyxl is not installed (scripts/setup)';
  }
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

// The workbook document our native importer makes of the bytes (a file of
// the given extension).
function importWorkbook(bytes, extension = 'ods') {
  const dir = tempDir();
  try {
    const file = path.join(dir, `book.${extension}`);
    fs.writeFileSync(file, bytes);
    const result = run(IMPORTER, [file], 60000);
    if (result.status !== 0) throw new Error(`vemra-import failed: ${result.stderr}`);
    return JSON.parse(result.stdout);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The XLSX file our native export (build/vemra-export) writes of a workbook document.
function exportXlsx(document) {
  const dir = tempDir();
  try {
    const input = path.join(dir, 'book.json');
    const output = path.join(dir, 'book.xlsx');
    fs.writeFileSync(input, JSON.stringify(document));
    const result = run(EXPORTER, [input, output], 60000);
    if (result.status !== 0) throw new Error(`vemra-export failed: ${result.stderr}`);
    return fs.readFileSync(output);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// What openpyxl reads of XLSX bytes (see read-with-openpyxl.py); with
// `dataOnly`, formula cells hold their cached results.
function openpyxlRead(bytes, dataOnly = false) {
  const dir = tempDir();
  try {
    const file = path.join(dir, 'book.xlsx');
    fs.writeFileSync(file, bytes);
    const result = run(SYSTEM_PYTHON, [OPENPYXL_READER, file, ...(dataOnly ? ['--data-only'] : [])], 60000);
    if (result.status !== 0) throw new Error(`openpyxl failed: ${result.stderr}`);
    return JSON.parse(result.stdout);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Every formula is computed again on load, whoever wrote the file.
const RECALCULATE_ON_LOAD = `<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
`;

// LibreOffice Calc converting files (bytes by base name, all of the given
// extension) in one run, in a fresh profile that recalculates on load;
// `read(outDir, log)` takes what it needs from the output folder.
function officeConvertFiles(files, filter, read, extension = 'ods') {
  const dir = tempDir();
  try {
    fs.mkdirSync(path.join(dir, 'profile', 'user'), { recursive: true });
    fs.writeFileSync(path.join(dir, 'profile', 'user', 'registrymodifications.xcu'), RECALCULATE_ON_LOAD);
    const paths = Object.entries(files).map(([name, bytes]) => {
      const file = path.join(dir, `${name}.${extension}`);
      fs.writeFileSync(file, bytes);
      return file;
    });
    const args = ['--headless', '--norestore', `-env:UserInstallation=file://${dir}/profile`, '--convert-to', filter, '--outdir', path.join(dir, 'out'), ...paths];
    const result = run('soffice', args, OFFICE_TIMEOUT_MS);
    return read(path.join(dir, 'out'), `${result.stdout}${result.stderr}`);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The same for one file, named book.
const officeConvert = (bytes, filter, read, extension = 'ods') => officeConvertFiles({ book: bytes }, filter, read, extension);

// What LibreOffice Calc holds of each file (bytes by base name, ODS or of the
// given extension), as the flat OpenDocument text it saves, by name.
function officeFlatOds(files, extension = 'ods') {
  return officeConvertFiles(files, 'fods', (out, log) => {
    const texts = {};
    for (const name of Object.keys(files)) {
      const flat = path.join(out, `${name}.fods`);
      if (!fs.existsSync(flat)) throw new Error(`LibreOffice wrote no flat ODS for ${name}: ${log}`);
      texts[name] = fs.readFileSync(flat, 'utf8');
    }
    return texts;
  }, extension);
}

// Of each file (bytes by base name, all of the given extension, converted in
// one run), each sheet as rows of CSV fields, by file and sheet name, with
// raw (not as shown) values in UTF-8.
function officeCsvFiles(files, sheetNames, extension = 'ods') {
  const filter = 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1';
  return officeConvertFiles(files, filter, (out, log) => {
    const read = {};
    for (const file of Object.keys(files)) {
      read[file] = {};
      for (const name of sheetNames) {
        const csv = path.join(out, `${file}-${name}.csv`);
        if (!fs.existsSync(csv)) throw new Error(`LibreOffice wrote no CSV for ${file}, ${name}: ${log}`);
        read[file][name] = parseCsv(fs.readFileSync(csv, 'utf8'));
      }
    }
    return read;
  }, extension);
}

// The same for one file.
const officeCsv = (bytes, sheetNames, extension = 'ods') => officeCsvFiles({ book: bytes }, sheetNames, extension).book;

// The CSV field LibreOffice prints unformatted for a cell of our model, as
// {text} or {number}; a date as LibreOffice's month/day/year. A cell a
// formula's result spills over shows its spilled value.
function officeField(engine, model, sheet, row, col) {
  const record = model.getCell(sheet, row, col);
  const computed = Boolean(record && record.f) || engine.spillInfoAt(sheet, row, col) !== null;
  if (!record && !computed) return { text: '' };
  const value = computed ? engine.evaluateCell(sheet, row, col) : record.v;
  if (typeof value === 'boolean') return { text: value ? 'TRUE' : 'FALSE' };
  if (typeof value === 'number' && record && record.s && record.s.numFormat === 'date') {
    const date = new Date(Date.UTC(1899, 11, 30) + value * 86400000);
    const [y, m, d] = date.toISOString().slice(0, 10).split('-');
    return { text: `${m}/${d}/${y}` };
  }
  if (typeof value === 'number') return { number: value };
  return { text: String(value) };
}

// Every used cell of every sheet of `model` as LibreOffice printed it (`sheets`
// from officeCsv) against our engine's value.
function assertOfficeComputesOurValues(sheets, model, engine) {
  for (const sheet of model.sheets) {
    const rows = sheets[sheet.name];
    const used = model.usedRange(sheet);
    for (let row = 0; row <= used.maxRow; row++) {
      for (let col = 0; col <= used.maxCol; col++) {
        const where = `${sheet.name}!${row}:${col}`;
        const got = (rows[row] || [])[col] || '';
        const expected = officeField(engine, model, sheet, row, col);
        if ('number' in expected) assert.ok(Math.abs(Number(got) - expected.number) < 1e-9, `${where}: ${got} vs ${expected.number}`);
        else assert.equal(got, expected.text, where);
      }
    }
  }
}

// The workbook as LibreOffice saves it in the other spreadsheet format: the
// text of each XML part, by name.
function officeXlsxParts(bytes) {
  return officeConvert(bytes, 'xlsx', (out, log) => {
    const xlsx = path.join(out, 'book.xlsx');
    if (!fs.existsSync(xlsx)) throw new Error(`LibreOffice wrote no XLSX: ${log}`);
    return zipXmlParts(xlsx);
  });
}

// The text of each XML part of a ZIP file, by name, as unzip reads it.
function zipXmlParts(file) {
  const names = run('unzip', ['-Z1', file], 30000).stdout.split('\n').filter((name) => name.endsWith('.xml'));
  return Object.fromEntries(names.map((name) => [name, run('unzip', ['-p', file, name], 30000).stdout]));
}

// The same of XLSX bytes.
function xlsxParts(bytes) {
  const dir = tempDir();
  try {
    const file = path.join(dir, 'book.xlsx');
    fs.writeFileSync(file, bytes);
    return zipXmlParts(file);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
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

module.exports = {
  missing,
  xmlProblems,
  importWorkbook,
  exportXlsx,
  openpyxlRead,
  officeCsv,
  officeCsvFiles,
  officeXlsxParts,
  xlsxParts,
  officePdfText,
  officeFlatOds,
  parseCsv,
  officeField,
  assertOfficeComputesOurValues,
};
