'use strict';
// Printing by real input: the Print Preview with its scope and sheet picker,
// the Page Setup dialog and its tabs, the Layout tab, Page Break Preview, and
// Print through the host's print frame; the print document printed to PDF and
// read back with poppler where it is installed; snapshots light and dark,
// English and Croatian, at 100% and 200% zoom.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { useEditorBrowser, snapshot, hook, settle } = require('./helpers/browser');

const editor = useEditorBrowser();

// Three sheets: 60 rows x 10 columns (4 pages), 25 rows (1 page), a hidden one.
function threeSheets() {
  const cells = (rows, cols, label) => {
    const list = [];
    for (let row = 0; row < rows; row += 1) for (let col = 0; col < cols; col += 1) list.push([row, col, { v: row === 0 ? `${label} ${col + 1}` : row * 10 + col }]);
    return list;
  };
  const footer = { center: 'Page &P of &N' };
  return {
    title: 'Marks',
    sheets: [
      { name: 'Grades', cells: cells(60, 10, 'Test'), pageLayout: { footer, header: { left: '&A', right: '&B&F' } }, merges: [{ minRow: 2, maxRow: 3, minCol: 1, maxCol: 2 }] },
      { name: 'Summary <b>', cells: cells(25, 4, 'Sum'), pageLayout: { footer, orientation: 'landscape', printGridlines: true, printHeadings: true } },
      { name: 'Hidden', hidden: true, cells: cells(3, 3, 'H') },
    ],
  };
}

// The editor's checked page (no policy violation, no page error), seeded first.
const withEditor = (options, body) => editor.withEditor(options, async ({ page }) => {
  await hook(page, 'loadWorkbook', threeSheets());
  await settle(page);
  await body(page);
});

const summary = (page) => page.textContent('#printPreviewSummary');
const previewPages = (page) => page.locator('#printPreviewPages .print-preview-slot').count();

test('Ctrl+P previews the active sheet; the scope widens to the workbook and narrows to chosen sheets', async () => {
  await withEditor({}, async (page) => {
    await page.keyboard.press('Control+p');
    await page.waitForSelector('#printPreviewModal:not(.hidden)');
    assert.equal(await summary(page), '4 pages · 1 sheet · 100%');
    assert.equal(await previewPages(page), 4);
    assert.equal(await page.isVisible('#printScopeSheets'), false);
    assert.equal(await page.locator('#printPreviewPaperNote').count(), 0);
    await page.selectOption('#printScopeSelect', 'workbook');
    assert.equal(await summary(page), '5 pages · 2 sheets');
    assert.equal(await previewPages(page), 5);
    // One job prints on one paper: the landscape sheet is shown, and printed, on the first sheet's.
    assert.equal(await page.textContent('#printPreviewPaperNote'), 'All sheets print on the first sheet’s paper (A4, Portrait).');
    const slotSizes = await page.$$eval('#printPreviewPages .print-preview-slot', (slots) => slots.map((slot) => slot.style.width));
    assert.deepEqual([...new Set(slotSizes)], ['496px']);
    const labels = await page.locator('#printPreviewPages .print-sheet-page-label').allTextContents();
    assert.deepEqual(labels, ['Grades', 'Grades', 'Grades', 'Grades', 'Summary <b>']);
    // Pages far below the view get their frame only when scrolled near.
    const lastFrame = page.locator('#printPreviewPages .print-preview-slot >> nth=4').locator('iframe');
    assert.equal(await lastFrame.count(), 0);
    await page.locator('#printPreviewPages').evaluate((view) => view.scrollTo(0, view.scrollHeight));
    await page.frameLocator('#printPreviewPages .print-preview-slot >> nth=4 >> iframe').locator('.print-page-footer').waitFor();
    assert.equal(await page.frameLocator('#printPreviewPages .print-preview-slot >> nth=4 >> iframe').locator('.print-page-footer').textContent(), 'Page 5 of 5');
    await snapshot(page, 'printing-preview-workbook-last-page-light-en-100');
    // Selected sheets: the picker opens and nothing changes until it is applied.
    await page.selectOption('#printScopeSelect', 'selected');
    await page.waitForSelector('#printSheetsModal:not(.hidden)');
    assert.deepEqual(await page.$$eval('#printSheetsModalBody label', (rows) => rows.map((row) => [row.textContent, row.querySelector('input').checked])), [['Grades', true], ['Summary <b>', false]]);
    await page.click('#printSheetsCancel');
    assert.equal(await summary(page), '5 pages · 2 sheets', 'cancelling keeps the previous scope');
    assert.equal(await page.inputValue('#printScopeSelect'), 'workbook');
    await page.selectOption('#printScopeSelect', 'selected');
    await page.uncheck('#printSheetsModalBody input >> nth=0');
    await page.click('#printSheetsApply');
    assert.equal(await page.textContent('#toast'), 'Select at least one sheet.');
    assert.equal(await page.isVisible('#printSheetsModal'), true);
    await page.check('#printSheetsModalBody input >> nth=1');
    await page.click('#printSheetsApply');
    assert.equal(await summary(page), '1 page · 1 sheet · 100%');
    assert.equal(await page.isVisible('#printScopeSheets'), true);
    await page.click('#printPreviewClose');
    assert.equal(await page.isVisible('#printPreviewModal'), false);
  });
});

test('the sheet picker closed by a press on its backdrop gives the keyboard back to the scope list, which shows the scope in force', async () => {
  await withEditor({}, async (page) => {
    await page.keyboard.press('Control+p');
    await page.waitForSelector('#printPreviewModal:not(.hidden)');
    await page.click('#printScopeSelect');
    await page.click('#vemra-desktop-select-popup [role="option"]:has-text("Selected sheets")');
    await page.waitForSelector('#printSheetsModal:not(.hidden)');
    await page.mouse.click(6, 890);
    await page.waitForSelector('#printSheetsModal', { state: 'hidden' });
    await settle(page);
    assert.equal(await page.inputValue('#printScopeSelect'), 'active', 'the scope in force shows again');
    assert.equal(await page.isVisible('#printScopeSheets'), false);
    assert.equal(await summary(page), '4 pages · 1 sheet · 100%');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'printScopeSelect', 'the keyboard is back on the list that opened the picker');
    assert.equal(await page.isVisible('#printPreviewModal'), true, 'the preview stays open');
  });
});

test('Print hands the document to the host, which prints it from a sandboxed frame and then removes it', async () => {
  await withEditor({}, async (page) => {
    // The frame goes as soon as print() returns: its document is read from the address it loaded.
    await page.evaluate(() => {
      window.__printed = [];
      const documents = new Map();
      const make = URL.createObjectURL.bind(URL);
      URL.createObjectURL = (blob) => {
        const address = make(blob);
        documents.set(address, blob);
        return address;
      };
      const frames = new MutationObserver((records) => {
        for (const record of records) for (const node of record.addedNodes) if (node.tagName === 'IFRAME' && node.getAttribute('aria-hidden') === 'true') window.__printed.push({ frame: node, blob: documents.get(node.src) });
      });
      frames.observe(document.body, { childList: true });
    });
    await page.click('.ribbon-tab[data-tab="pageLayout"]');
    await page.click('#printButton');
    await page.waitForFunction(() => window.__printed.length === 1 && !window.__printed[0].frame.isConnected);
    const printed = await page.evaluate(async () => {
      const { frame, blob } = window.__printed[0];
      const printedDocument = new DOMParser().parseFromString(await blob.text(), 'text/html');
      return { sandbox: frame.getAttribute('sandbox'), pages: printedDocument.querySelectorAll('section.print-preview-page').length, footer: printedDocument.querySelector('.print-page-footer').textContent };
    });
    assert.deepEqual(printed, { sandbox: 'allow-same-origin allow-modals', pages: 4, footer: 'Page 1 of 4' });
    assert.equal(await page.locator('iframe[aria-hidden="true"]').count(), 0);
    // The host first sets the print up for the paper the document is laid out on, a printed file named after the workbook.
    const prepared = (await page.evaluate(() => window.__stubHost.calls())).filter((call) => call.command === 'prepare_print');
    assert.deepEqual(prepared.map((call) => call.args), [{ paperSize: 'A4', orientation: 'portrait', fileTitle: 'Marks', pdf: false }]);
    // Export PDF asks for the print-to-file printer, named after the workbook, and names that entry.
    await page.click('#sheetTabs .sheet-tab >> nth=1');
    await page.evaluate(() => window.__vemraFoliumSmoke.showPrintPreview());
    await page.click('#previewExportPdf');
    await page.waitForFunction(() => window.__printed.length === 2);
    assert.equal(await page.textContent('#toast'), 'Choose Print in the print dialog: “Print to File” saves the PDF.');
    const exported = (await page.evaluate(() => window.__stubHost.calls())).filter((call) => call.command === 'prepare_print');
    assert.deepEqual(exported[1].args, { paperSize: 'A4', orientation: 'landscape', fileTitle: 'Marks', pdf: true });
  });
});

test('Page Setup: tabs by arrow keys, a refused repeat text, and OK stores the layout in one step', async () => {
  await withEditor({}, async (page) => {
    await page.click('.ribbon-tab[data-tab="pageLayout"]');
    await page.click('#pageSetupButton');
    await page.waitForSelector('#pageSetupModal:not(.hidden)');
    const focusedTab = () => page.evaluate(() => document.activeElement.dataset.tab);
    assert.equal(await focusedTab(), 'page');
    await page.keyboard.press('ArrowLeft');
    assert.equal(await focusedTab(), 'headerFooter');
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowRight');
    assert.equal(await focusedTab(), 'margins');
    await page.fill('#pageSetupMargin-top', '1');
    await page.keyboard.press('End');
    await page.click('#pageSetupTab-sheet');
    await page.fill('#pageSetupRepeatRows', '1-2');
    await page.click('#pageSetupApply');
    assert.equal(await page.textContent('#toast'), 'Enter repeat rows as 1:2.');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'pageSetupRepeatRows');
    await page.fill('#pageSetupRepeatRows', '$1:$1');
    // Past the sheet's last column: refused with the field's message, never narrowed to A:A.
    await page.fill('#pageSetupRepeatCols', 'A:ZZZ');
    await page.click('#pageSetupApply');
    assert.equal(await page.textContent('#toast'), 'Enter repeat columns as A:B.');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'pageSetupRepeatCols');
    await page.fill('#pageSetupRepeatCols', '');
    await page.selectOption('#pageSetupPageOrder', 'overThenDown');
    await page.click('#pageSetupTab-page');
    await page.selectOption('#pageSetupOrientation', 'landscape');
    await page.click('#pageSetupApply');
    assert.equal(await page.isVisible('#pageSetupModal'), false);
    const layout = await hook(page, 'pageLayout');
    assert.deepEqual([layout.orientation, layout.pageOrder, layout.repeatRows, layout.margins.top, layout.margins.left], ['landscape', 'overThenDown', { start: 0, end: 0 }, 1, 0.7]);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Page Setup']);
    assert.equal(await page.inputValue('#pageOrientationSelect'), 'landscape');
    assert.equal(await page.getAttribute('#pageOrientationSelect', 'aria-label'), 'Orientation: Landscape');
  });
});

test('the Layout tab: fit to one page wide, and page breaks with their overlay in Page Break Preview', async () => {
  await withEditor({}, async (page) => {
    await page.click('.ribbon-tab[data-tab="pageLayout"]');
    await page.selectOption('#fitWidthSelect', '1');
    assert.equal(await hook(page, 'printPageCount'), 1);
    assert.equal(await page.getAttribute('#fitWidthSelect', 'title'), 'Pages wide: 1 page');
    assert.equal(await page.getAttribute('#pageScaleInput', 'title'), 'Scale: Auto');
    await hook(page, 'setSelection', 20, 3);
    await page.click('#addRowBreakButton');
    assert.deepEqual((await hook(page, 'pageLayout')).rowBreaks, [20]);
    assert.equal(await hook(page, 'printPageCount'), 2);
    await hook(page, 'setSelection', 0, 3);
    await page.click('#addRowBreakButton');
    assert.equal(await page.textContent('#toast'), 'A break cannot be added before the first row/column.');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Fit to pages', 'Row page break']);
    await page.click('.ribbon-tab[data-tab="view"]');
    await page.click('#pageBreakPreviewButton');
    await settle(page);
    assert.equal(await page.getAttribute('#pageBreakPreviewButton', 'aria-pressed'), 'true');
    assert.equal(await page.evaluate(() => document.getElementById('gridShell').classList.contains('page-break-preview-mode')), true);
    // The 3 px break line lies along the top edge of row 21.
    const rect = await hook(page, 'cellRect', 20, 1);
    const blue = await page.evaluate(({ x, y }) => {
      const canvas = document.getElementById('gridCanvas');
      const scale = canvas.width / canvas.getBoundingClientRect().width;
      const [r, g, b] = canvas.getContext('2d').getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data;
      return [r, g, b];
    }, { x: rect.x + rect.width / 2, y: rect.y + 1 });
    assert.deepEqual(blue, [0x2f, 0x6f, 0xed]);
    await page.click('#normalViewButton');
    assert.equal(await page.evaluate(() => document.getElementById('gridShell').classList.contains('page-break-preview-mode')), false);
  });
});

// Chromium's print-to-PDF of the same document shows whether the named @page sizes hold.
test('the print document as PDF: page count, mixed paper sizes and footers, read back with poppler', async (t) => {
  const tools = ['pdfinfo', 'pdftotext', 'pdftoppm'];
  const missing = tools.filter((tool) => {
    try {
      execFileSync(tool, ['-v'], { stdio: 'ignore' });
      return false;
    } catch {
      return true;
    }
  });
  if (missing.length) {
    t.skip(`poppler-utils is not installed (${missing.join(', ')} missing)`);
    return;
  }
  await withEditor({}, async (page) => {
    await page.evaluate(() => window.__vemraFoliumSmoke.showPrintPreview());
    await page.selectOption('#printScopeSelect', 'workbook');
    const html = await hook(page, 'buildPrintDocument');
    const printPage = await page.context().newPage();
    await printPage.setContent(html);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-print-'));
    const file = path.join(folder, 'marks.pdf');
    await printPage.pdf({ path: file, preferCSSPageSize: true, printBackground: true });
    await printPage.close();
    const info = execFileSync('pdfinfo', ['-l', '5', file], { encoding: 'utf8' });
    assert.match(info, /^Pages:\s+5$/m);
    assert.match(info, /^Page\s+1 size:\s+59[45]\.\d+ x 841\.\d+ pts/m, 'A4 portrait');
    assert.match(info, /^Page\s+5 size:\s+59[45]\.\d+ x 841\.\d+ pts/m, 'the landscape sheet on the first sheet\'s paper');
    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
    for (let number = 1; number <= 5; number += 1) assert.match(text, new RegExp(`Page ${number} of 5`));
    assert.match(text, /Grades +Marks/, 'the header shows the sheet name and the bold workbook title');
    assert.match(text, /Sum 1 +Sum 2/);
    execFileSync('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '1', file, path.join(__dirname, '..', '..', 'build', 'snapshots', 'page', 'printing-pdf-page')]);
  });
});

for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'hr', 200], ['dark', 'en', 100], ['light', 'hr', 200]]) {
  test(`snapshots of the preview, Page Setup and Page Break Preview, ${theme}, ${language}, ${zoom}%`, async () => {
    const stub = { preferences: { ui: { language, appearance: theme, defaultSheetZoom: zoom } } };
    await withEditor({ stub, colorScheme: theme }, async (page) => {
      await page.keyboard.press('Control+p');
      await page.waitForSelector('#printPreviewModal:not(.hidden)');
      await page.frameLocator('.print-preview-frame >> nth=0').locator('section').waitFor();
      await snapshot(page, `printing-preview-${theme}-${language}-${zoom}`);
      // The whole workbook: its landscape sheet on the first sheet's paper, as the note says.
      await page.selectOption('#printScopeSelect', 'workbook');
      await page.waitForSelector('#printPreviewPaperNote');
      await page.locator('#printPreviewPages').evaluate((view) => view.scrollTo(0, view.scrollHeight));
      await page.frameLocator('#printPreviewPages .print-preview-slot >> nth=4 >> iframe').locator('section').waitFor();
      await snapshot(page, `printing-preview-first-sheet-paper-${theme}-${language}-${zoom}`);
      await page.click('#previewPageSetup');
      await page.waitForSelector('#pageSetupModal:not(.hidden)');
      await snapshot(page, `printing-page-setup-${theme}-${language}-${zoom}`);
      await page.click('#pageSetupTab-margins');
      await snapshot(page, `printing-page-setup-margins-${theme}-${language}-${zoom}`);
      await page.click('#pageSetupCancel');
      await page.click('.ribbon-tab[data-tab="view"]');
      await page.click('#pageBreakPreviewButton');
      await settle(page);
      await snapshot(page, `printing-page-break-preview-${theme}-${language}-${zoom}`);
    });
  });
}
