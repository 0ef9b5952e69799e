'use strict';
// node bench/print.bench.js [runs]
// Printing in headless Chromium: Export PDF of a 20-page sheet of about 10,000
// formatted cells (the print document built by the editor, then printed to
// PDF by the browser, as the web view's print operation does), beside
// LibreOffice converting the same workbook (as our ODS) to PDF, process start
// included; and the time to open the Print Preview of a 200-page workbook.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { performance } = require('node:perf_hooks');
const { withEditorPage, runBench } = require('./page-bench.js');
const Model = require('../engine/workbook-model.js');
const { CalculationEngine } = require('../engine/calculation-engine.js');
require('../editor/assets/js/file-formats/formula-results.js');
const OdsExport = require('../editor/assets/js/file-formats/ods-export.js');
const { median } = require('./bench-workbook.js');

const runs = Number(process.argv[2] || 3);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-print-bench-'));
// Landscape A4 holds 18 columns of 54 px and 29 rows of 22 px: 556 rows make 20 pages.
const COLS = 18;
const ROWS = 556;
const STYLES = [{ bold: true }, { numFormat: 'currency', decimals: 2 }, { fillColor: '#ffeeaa', borderTop: { color: '#000000', width: 1, style: 'solid' } }, { italic: true, textColor: '#1f5fa8' }];

function sheetDocument(name, rows) {
  const cells = [];
  for (let row = 0; row < rows; row += 1) {
    for (let col = 0; col < COLS; col += 1) {
      const cell = (row + col) % 3 === 0 ? { v: `Item ${row}-${col}` } : { v: row * 3.25 + col };
      cell.s = STYLES[(row + col) % STYLES.length];
      cells.push([row, col, cell]);
    }
  }
  const colWidths = Array.from({ length: COLS }, (unused, col) => [col, 54]);
  return { name, cells, colWidths, pageLayout: { orientation: 'landscape', footer: { center: 'Page &P of &N' } } };
}

const workbookDocument = (sheets) => ({ title: 'Print bench', sheets });

async function ourPdf(page) {
  const samples = [];
  let pages = 0;
  for (let run = 0; run < runs; run += 1) {
    const file = path.join(scratch, `ours-${run}.pdf`);
    const started = performance.now();
    const html = await page.evaluate(() => window.__vemraFoliumSmoke.buildPrintDocument());
    const printer = await page.context().newPage();
    await printer.setContent(html);
    await printer.pdf({ path: file, preferCSSPageSize: true, printBackground: true });
    await printer.close();
    samples.push(performance.now() - started);
    pages = pdfPages(file);
  }
  return { ms: median(samples), pages };
}

function pdfPages(file) {
  const info = spawnSync('pdfinfo', [file], { encoding: 'utf8' });
  const match = info.status === 0 ? /^Pages:\s+(\d+)/m.exec(info.stdout) : null;
  return match ? Number(match[1]) : null;
}

function libreOfficePdf(document) {
  if (spawnSync('sh', ['-c', 'command -v soffice']).status !== 0) return null;
  const model = new Model.WorkbookModel(document);
  const input = path.join(scratch, 'print-bench.ods');
  fs.writeFileSync(input, OdsExport.build(OdsExport.prepareDocument(model, new CalculationEngine(model)), 'en').bytes);
  const out = path.join(scratch, 'libreoffice');
  const samples = [];
  for (let run = 0; run < runs; run += 1) {
    const started = performance.now();
    const result = spawnSync('soffice', [
      `-env:UserInstallation=file://${path.join(scratch, 'libreoffice-profile')}`,
      '--headless', '--norestore', '--convert-to', 'pdf', '--outdir', out, input,
    ], { encoding: 'utf8', timeout: 600000 });
    if (result.status !== 0) throw new Error(`LibreOffice failed: ${result.stderr}`);
    samples.push(performance.now() - started);
  }
  return { ms: median(samples), pages: pdfPages(path.join(out, 'print-bench.pdf')) };
}

// From the command to the first pages in view laid out (later pages are made as they are scrolled to).
async function previewOpen(page) {
  const samples = [];
  for (let run = 0; run < runs; run += 1) {
    const ms = await page.evaluate(async () => {
      const started = performance.now();
      window.__vemraFoliumSmoke.showPrintPreview();
      const shown = () => {
        const frames = [...document.querySelectorAll('.print-preview-frame')];
        return frames.length > 0 && frames.every((frame) => frame.contentDocument && frame.contentDocument.querySelector('section'));
      };
      while (!shown()) await new Promise((resolve) => requestAnimationFrame(resolve));
      for (const frame of document.querySelectorAll('.print-preview-frame')) frame.contentDocument.body.getBoundingClientRect();
      const elapsed = performance.now() - started;
      document.getElementById('printPreviewClose').click();
      return elapsed;
    });
    samples.push(ms);
  }
  return median(samples);
}

runBench(async () => {
  try {
    const single = workbookDocument([sheetDocument('Data', ROWS)]);
    const { mine, previewPages, previewMs } = await withEditorPage(async (page) => {
      await page.evaluate((data) => window.__vemraFoliumSmoke.loadWorkbook(data), single);
      const pdf = await ourPdf(page);
      // Ten sheets of 20 pages, all printed.
      await page.evaluate((data) => window.__vemraFoliumSmoke.loadWorkbook(data), workbookDocument(Array.from({ length: 10 }, (unused, index) => sheetDocument(`S${index + 1}`, ROWS))));
      await page.evaluate(() => {
        window.__vemraFoliumSmoke.showPrintPreview();
        const select = document.getElementById('printScopeSelect');
        select.value = 'workbook';
        select.dispatchEvent(new Event('change'));
        document.getElementById('printPreviewClose').click();
      });
      const pages = await page.evaluate(() => window.__vemraFoliumSmoke.printPageCount());
      return { mine: pdf, previewPages: pages, previewMs: await previewOpen(page) };
    });
    const peer = libreOfficePdf(single);
    console.log(`Print: ${ROWS * COLS} formatted cells (median of ${runs} runs)`);
    console.log(`ours: Export PDF ${mine.ms.toFixed(0)} ms, ${mine.pages ?? '?'} pages (headless Chromium print to PDF)`);
    if (peer) {
      console.log(`LibreOffice convert-to pdf: ${peer.ms.toFixed(0)} ms, ${peer.pages ?? '?'} pages`);
      console.log(`time: ours ${(mine.ms / peer.ms).toFixed(2)}x LibreOffice's`);
    } else {
      console.log('LibreOffice (soffice) is not installed: no peer figures.');
    }
    console.log(`Print Preview of ${previewPages} pages: ${previewMs.toFixed(0)} ms to the laid-out pages`);
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
