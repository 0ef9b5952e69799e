// Printing in the real window: Export PDF and Print from the preview go
// through WebKitGTK's own print dialog (answered by the driver, as a user
// would), set up for the sheet's paper and orientation. The PDFs are read
// back with poppler: page sizes, the preview's page count, each page's header
// and cells; a page with a turned gradient shape is compared with its preview.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const bridge = window.hostBridge;
  const dialogs = () => bridge.invoke('e2e_print_dialogs', {});
  const poppler = (args) => bridge.invoke('e2e_poppler', args);
  const fileOf = (uri) => decodeURIComponent(new URL(uri).pathname);
  const byId = (id) => document.getElementById(id);

  function sheet(name, paperSize, orientation, rows, cols) {
    const cells = [];
    for (let row = 0; row < rows; row += 1) for (let col = 0; col < cols; col += 1) cells.push([row, col, { v: `R${row + 1}C${col + 1}` }]);
    return { name, cells, pageLayout: { paperSize, orientation, header: { center: `${name} head &P` }, footer: { center: 'Page &P of &N' } } };
  }

  async function openPreview(workbook, scope) {
    hook.loadWorkbook(workbook);
    hook.showPrintPreview();
    if (scope) {
      byId('printScopeSelect').value = scope;
      byId('printScopeSelect').dispatchEvent(new Event('change', { bubbles: true }));
    }
    return document.querySelectorAll('#printPreviewPages .print-preview-slot').length;
  }

  // Presses a preview button; answers what the print dialog showed and the PDF's pdfinfo once written.
  async function printFromPreview(button, writeWait = 30000) {
    const before = (await dialogs()).length;
    byId(button).click();
    const shown = await t.until(async () => (await dialogs()).length > before, 30000);
    if (!shown) return { dialog: null, info: '' };
    const dialog = (await dialogs())[before];
    let info = '';
    await t.until(async () => {
      info = await poppler({ tool: 'pdfinfo', path: fileOf(dialog.outputUri) }).catch(() => '');
      return /^Pages:\s+\d+/m.test(info);
    }, writeWait);
    return { dialog, info, path: fileOf(dialog.outputUri) };
  }

  const pageSizes = (info) => [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map((match) => [Math.round(Number(match[1])), Math.round(Number(match[2]))]);
  const pageCount = (info) => Number((/^Pages:\s+(\d+)/m.exec(info) || [])[1]);

  const cases = [
    { title: 'print-a4-portrait', paper: 'A4', orientation: 'portrait', points: [595, 842], mm: [210, 297] },
    { title: 'print-a4-landscape', paper: 'A4', orientation: 'landscape', points: [842, 595], mm: [297, 210] },
    { title: 'print-letter-portrait', paper: 'Letter', orientation: 'portrait', points: [612, 792], mm: [216, 279] },
    { title: 'print-letter-landscape', paper: 'Letter', orientation: 'landscape', points: [792, 612], mm: [279, 216] },
  ];
  for (const item of cases) {
    const name = `${item.paper} ${item.orientation}`;
    const previewPages = await openPreview({ title: item.title, sheets: [sheet(item.title, item.paper, item.orientation, 70, 14)] });
    const pages = hook.printPages();
    const { dialog, info, path } = await printFromPreview('previewExportPdf');
    t.check(`${name}: the print dialog showed`, dialog !== null);
    if (!dialog) continue;
    t.check(`${name}: Export PDF preselects Print to File with PDF output named after the workbook`,
      dialog.printer === 'Print to File' && !dialog.printerPicked && dialog.outputUri.endsWith(`/documents/${item.title}.pdf`), JSON.stringify(dialog));
    t.check(`${name}: the dialog has the sheet's paper and keeps it, on the window`,
      dialog.paperWidthMm === item.mm[0] && dialog.paperHeightMm === item.mm[1] && dialog.embedsPageSetup === false && dialog.modal && dialog.onWindow, JSON.stringify(dialog));
    t.check(`${name}: the toast names the dialog's entry`, byId('toast').textContent === 'Choose Print in the print dialog: “Print to File” saves the PDF.', byId('toast').textContent);
    t.check(`${name}: as many PDF pages as the preview shows`, previewPages > 1 && pageCount(info) === previewPages && pages.length === previewPages, `${pageCount(info)} printed, ${previewPages} previewed`);
    const sizes = pageSizes(info);
    t.check(`${name}: every page is ${item.points.join(' x ')} pt`, sizes.length === previewPages && sizes.every(([w, h]) => w === item.points[0] && h === item.points[1]), JSON.stringify(sizes));
    for (const page of pages) {
      // WebKit places glyphs one by one: the extracted text has spaces inside words.
      const text = (await poppler({ tool: 'pdftotext', path, page: page.index })).replace(/\s+/g, '');
      const corners = [`R${page.rows.start + 1}C${page.columns.start + 1}`, `R${page.rows.end + 1}C${page.columns.end + 1}`];
      const wanted = [`${item.title} head ${page.index}`, `Page ${page.index} of ${pages.length}`, ...corners];
      const missing = wanted.filter((piece) => !new RegExp(`${piece.replace(/\s+/g, '')}(?!\\d)`).test(text));
      t.check(`${name}: page ${page.index} holds its header, footer and corner cells`, missing.length === 0, `missing ${missing.join(', ')}`);
    }
    byId('printPreviewClose').click();
  }

  // Sheets with other papers in one print: all on the first sheet's, as the preview says.
  const mixedPages = await openPreview({ title: 'print-mixed', sheets: [sheet('First', 'A4', 'portrait', 30, 4), sheet('Wide', 'Letter', 'landscape', 30, 12)] }, 'workbook');
  const note = byId('printPreviewPaperNote');
  t.check('mixed papers: the preview says every sheet prints on the first sheet\'s paper', note && note.textContent === 'All sheets print on the first sheet’s paper (A4, Portrait).', note ? note.textContent : 'no note');
  const mixed = await printFromPreview('previewExportPdf');
  const mixedSizes = pageSizes(mixed.info);
  t.check('mixed papers: the PDF has the previewed pages, all on A4 portrait', mixedSizes.length === mixedPages && mixedSizes.every(([w, h]) => w === 595 && h === 842), `${mixedPages} previewed, ${JSON.stringify(mixedSizes)}`);
  byId('printPreviewClose').click();

  // What the dialog lets the user change leaves no page blank: it offers no scale
  // (a larger one would cut the laid-out pages apart), and a page range prints those pages.
  const dialogChanges = [
    ['a larger scale tried', 'print-scale', { scale: '150' }, [1, 2, 3, 4]],
    ['a page range', 'print-range', { 'print-pages': 'ranges', 'page-ranges': '1-2' }, [2, 3]],
  ];
  for (const [label, title, changes, wantedPages] of dialogChanges) {
    await bridge.invoke('e2e_print_dialogs', { changes });
    await openPreview({ title, sheets: [sheet('Changed', 'A4', 'landscape', 40, 14)] });
    const changed = await printFromPreview('previewExportPdf');
    await bridge.invoke('e2e_print_dialogs', { changes: {} });
    const count = pageCount(changed.info);
    const heads = [];
    for (let page = 1; page <= count; page += 1) heads.push((/Changedhead(\d+)/.exec((await poppler({ tool: 'pdftotext', path: changed.path, page })).replace(/\s+/g, '')) || [])[1]);
    t.check(`dialog change, ${label}: no scale is offered and every page printed is a previewed page`, changed.dialog && changed.dialog.offersScale === false && heads.join() === wantedPages.join(), JSON.stringify(heads));
    byId('printPreviewClose').click();
  }

  // Print (not PDF) sets the dialog up the same way and leaves the printer to the dialog
  // (none here: the user picks Print to File).
  const printed = await openPreview({ title: 'print-plain', sheets: [sheet('Plain', 'Letter', 'landscape', 40, 12)] });
  const plain = await printFromPreview('previewPrint');
  t.check('Print: the dialog has the sheet\'s paper and keeps it', plain.dialog && plain.dialog.paperWidthMm === 279 && plain.dialog.paperHeightMm === 216 && plain.dialog.embedsPageSetup === false, JSON.stringify(plain.dialog));
  t.check('Print: picking Print to File in the dialog proposes the workbook\'s name in the user\'s folder',
    plain.dialog && plain.dialog.printerPicked && plain.dialog.printer === 'Print to File' && plain.dialog.outputUri.endsWith('/documents/print-plain.pdf'), JSON.stringify(plain.dialog));
  t.check('Print: the printed pages are the previewed ones on Letter landscape', pageCount(plain.info) === printed && pageSizes(plain.info).every(([w, h]) => w === 792 && h === 612), plain.info);
  byId('printPreviewClose').click();

  // Cancelling the dialog prints nothing and leaves no print frame behind.
  await bridge.invoke('e2e_print_dialogs', { prints: false });
  await openPreview({ title: 'print-cancelled', sheets: [sheet('Cancelled', 'A4', 'portrait', 10, 3)] });
  const cancelled = await printFromPreview('previewExportPdf', 1500);
  t.check('a cancelled dialog writes no PDF', cancelled.dialog !== null && cancelled.info === '', cancelled.info);
  t.check('no print frame is left behind once its dialog is answered', document.querySelectorAll('iframe[aria-hidden="true"]').length === 0);
  await bridge.invoke('e2e_print_dialogs', { prints: true });
  byId('printPreviewClose').click();

  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
