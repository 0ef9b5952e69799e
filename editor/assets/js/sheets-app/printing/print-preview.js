// The Print Preview dialog with its print scope and sheet picker, and the
// Print and Export PDF commands that hand the print document to the host.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const PRODUCT = 'Vemra Tallomy';
  // What the print dialog calls its printing to a file when the host does not say.
  const FILE_PRINTER = 'Print to File';
  const SCOPES = ['active', 'selected', 'workbook'];
  const SCOPE_LABELS = Object.freeze({ active: ['activeSheet', 'Active sheet'], selected: ['selectedSheets', 'Selected sheets'], workbook: ['entireWorkbook', 'Entire workbook'] });

  parts.push(function installPrintPreview(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const element = (tag, options, children) => app.buildElement(tag, options, children);

    const previewOpen = () => {
      const modal = byId('printPreviewModal');
      return Boolean(modal) && !modal.classList.contains('hidden');
    };

    function specsOrToast() {
      try {
        return app.buildPrintWorkbookSpecs();
      } catch (error) {
        app.showToast(app.failureText(error, String(error)), 'error');
        return null;
      }
    }

    function summaryText(specs) {
      const pages = specs.reduce((sum, spec) => sum + spec.pages.length, 0);
      const texts = [app.printCountText(pages, 'Page'), app.printCountText(specs.length, 'Sheet')];
      if (specs.length === 1) texts.push(`${Math.round(specs[0].scale * 100)}%`);
      return texts.join(' · ');
    }

    function scopeControls() {
      const scope = SCOPES.includes(state.printScope) ? state.printScope : 'active';
      const choices = SCOPES.map((value) => [value, app.t(...SCOPE_LABELS[value])]);
      const select = app.buildChoice(choices, scope, { id: 'printScopeSelect', 'aria-label': app.t('printScope', 'Print') });
      select.addEventListener('change', () => app.choosePrintScope(select.value));
      const sheets = element('button', { className: 'dialog-button', text: `${app.t('sheets', 'Sheets')}…`, attributes: { type: 'button', id: 'printScopeSheets' } });
      sheets.hidden = scope !== 'selected';
      sheets.addEventListener('click', () => app.showPrintSheetPicker());
      return [select, sheets];
    }

    // Frames are made as their pages come near the view, so a long print opens at once.
    const NEAR_VIEW = '900px 0px';
    let shownFrames = { addresses: [], observer: null };

    function releaseFrames() {
      if (shownFrames.observer) shownFrames.observer.disconnect();
      for (const address of shownFrames.addresses) app.root.URL.revokeObjectURL(address);
      shownFrames = { addresses: [], observer: null };
    }

    function fillSlot(slot, spec, page) {
      const address = app.root.URL.createObjectURL(new app.root.Blob([app.buildPrintPreviewPage(spec, page)], { type: 'text/html' }));
      shownFrames.addresses.push(address);
      // No scripts run in the frame: the page is markup and styles only.
      const frame = element('iframe', { className: 'print-preview-frame', attributes: { sandbox: 'allow-same-origin', tabindex: '-1', title: `${spec.sheet.name} ${page.index}` } });
      frame.src = address;
      slot.append(frame);
    }

    function pagesView(specs) {
      const unit = app.PRINT_PREVIEW_PX_PER_IN;
      const view = element('div', { className: 'print-preview-pages', attributes: { id: 'printPreviewPages', tabindex: '0', 'aria-label': app.t('printPreview', 'Print Preview') } });
      const waiting = new Map();
      const observer = new app.root.IntersectionObserver((entries) => {
        for (const entry of entries) {
          if (!entry.isIntersecting || !waiting.has(entry.target)) continue;
          const [spec, page] = waiting.get(entry.target);
          waiting.delete(entry.target);
          observer.unobserve(entry.target);
          fillSlot(entry.target, spec, page);
        }
      }, { root: view, rootMargin: NEAR_VIEW });
      shownFrames.observer = observer;
      for (const spec of specs) {
        for (const page of spec.pages) {
          if (spec.multiSheet) view.append(element('div', { className: 'print-sheet-page-label', text: spec.sheet.name }));
          const slot = element('div', { className: 'print-preview-slot', attributes: { 'data-page': page.index } });
          slot.style.width = `${Math.round(spec.paperWidth * unit)}px`;
          slot.style.height = `${Math.round(spec.paperHeight * unit)}px`;
          waiting.set(slot, [spec, page]);
          observer.observe(slot);
          view.append(slot);
        }
      }
      return view;
    }

    // Said when a sheet of the print is laid out on the first sheet's paper instead of its own.
    function paperNote(specs) {
      if (!specs.some((spec) => spec.onOtherPaper)) return [];
      const { paperSize, orientation } = specs[0].paper;
      const paper = `${paperSize}, ${app.t(orientation, orientation === 'landscape' ? 'Landscape' : 'Portrait')}`;
      const text = app.printMessage('firstSheetPaper').replace('{paper}', paper);
      return [element('p', { className: 'print-preview-note', text, attributes: { id: 'printPreviewPaperNote', role: 'status' } })];
    }

    function renderPreview(specs) {
      releaseFrames();
      state.conditionalCellEffectCache.clear();
      const body = byId('printPreviewModalBody');
      const toolbar = element('div', { className: 'print-preview-toolbar' }, [
        ...scopeControls(),
        element('span', { className: 'print-preview-summary', text: summaryText(specs), attributes: { id: 'printPreviewSummary', 'aria-live': 'polite' } }),
      ]);
      body.replaceChildren(toolbar, ...paperNote(specs), pagesView(specs));
    }

    app.showPrintPreview = function () {
      const modal = byId('printPreviewModal');
      if (!modal) return false;
      const specs = specsOrToast();
      if (!specs) return false;
      renderPreview(specs);
      modal.classList.remove('hidden');
      byId('previewPrint').focus();
      return true;
    };

    // Draws the open preview again; an error closes nothing and keeps the last pages.
    app.refreshPrintPreview = function () {
      if (!previewOpen()) return false;
      const specs = specsOrToast();
      if (specs) renderPreview(specs);
      return Boolean(specs);
    };

    app.closePrintPreview = function () {
      app.closeDataToolModal('printPreviewModal');
      byId('printPreviewModalBody').replaceChildren();
      releaseFrames();
    };

    app.choosePrintScope = function (value) {
      if (value === 'selected') {
        app.showPrintSheetPicker();
        return;
      }
      state.printScope = value === 'workbook' ? 'workbook' : 'active';
      app.refreshPrintPreview();
    };

    app.showPrintSheetPicker = function () {
      const visible = state.workbook.sheets.filter((sheet) => !sheet.hidden);
      const anyChosen = visible.some((sheet) => state.printSelectedSheetIds.has(sheet.id));
      const active = state.workbook.activeSheet();
      const rows = visible.map((sheet) => {
        const box = element('input', { attributes: { type: 'checkbox', 'data-sheet-id': sheet.id } });
        box.checked = anyChosen ? state.printSelectedSheetIds.has(sheet.id) : sheet === active;
        return element('label', { className: 'dialog-check' }, [box, element('span', { text: sheet.name })]);
      });
      byId('printSheetsModalBody').replaceChildren(element('div', { className: 'print-sheet-picker' }, rows));
      app.openDataToolModal('printSheetsModal');
      const first = byId('printSheetsModalBody').querySelector('input');
      if (first) first.focus();
    };

    function syncScopeSelect() {
      const select = byId('printScopeSelect');
      if (select) select.value = state.printScope;
      const sheets = byId('printScopeSheets');
      if (sheets) sheets.hidden = state.printScope !== 'selected';
    }

    app.applyPrintSheetPicker = function () {
      const checked = [...byId('printSheetsModalBody').querySelectorAll('input[type="checkbox"]')].filter((box) => box.checked);
      if (!checked.length) {
        app.showToast(app.printMessage('noSheetChecked'), 'error');
        return false;
      }
      state.printSelectedSheetIds = new Set(checked.map((box) => box.getAttribute('data-sheet-id')));
      state.printScope = 'selected';
      byId('printSheetsModal').classList.add('hidden');
      syncScopeSelect();
      app.refreshPrintPreview();
      return true;
    };

    // Builds the document for the host's printing engine and hands it, with the
    // paper it is laid out for, to the host member; the host's answer, or null.
    async function sendToHost(member, unavailable) {
      if (typeof app.host[member] !== 'function') {
        app.showToast(app.printMessage(unavailable), 'error');
        return null;
      }
      try {
        const specs = app.buildPrintWorkbookSpecs();
        const html = app.buildPrintDocument(specs, { pixelsPerInch: app.host.printPixelsPerInch });
        const title = String(state.workbook.title || '').trim() || PRODUCT;
        const answer = await app.host[member]({ html, title, fileName: app.saveSuggestionTitle(), pageSetup: { ...specs[0].paper } });
        if (answer && answer.error) throw new Error(String(answer.error));
        return answer && !answer.canceled ? answer : null;
      } catch (error) {
        app.showToast(app.failureText(error, app.printMessage(unavailable)), 'error');
        return null;
      }
    }

    app.printWorkbook = async function () {
      return Boolean(await sendToHost('printHtml', 'printUnavailable'));
    };

    app.exportPdf = async function () {
      const answer = await sendToHost('exportPdf', 'pdfUnavailable');
      if (answer) app.showToast(answer.printDialog ? app.printMessage('choosePdf').replace('{printer}', answer.printer || FILE_PRINTER) : app.printMessage('pdfExported'));
      return Boolean(answer);
    };

    app.bindPrintPreview = function () {
      // Every way out lets the pages' documents go.
      const modal = byId('printPreviewModal');
      modal.addEventListener('keydown', (event) => {
        if (event.key !== 'Escape') return;
        event.preventDefault();
        app.closePrintPreview();
      });
      app.wireControl('printPreviewClose', 'click', () => app.closePrintPreview());
      app.wireControl('previewPrint', 'click', () => app.printWorkbook());
      app.wireControl('previewExportPdf', 'click', () => app.exportPdf());
      app.wireControl('previewPageSetup', 'click', () => {
        app.closePrintPreview();
        app.showPageSetup();
      });
      // However the picker closes without applying, the scope control shows the scope in force.
      app.bindDataToolModal('printSheetsModal', () => app.applyPrintSheetPicker(), { onClose: syncScopeSelect });
      app.wireControl('filePrintButton', 'click', () => app.showPrintPreview());
      app.wireControl('printPreviewButton', 'click', () => app.showPrintPreview());
      app.wireControl('printButton', 'click', () => app.printWorkbook());
    };

    app.defineSmokeMembers({
      pageLayout: () => app.smokeCopy(state.workbook.activeSheet().pageLayout),
      printPageCount() {
        const specs = app.buildPrintWorkbookSpecs();
        return specs.reduce((sum, spec) => sum + spec.pages.length, 0);
      },
      buildPrintDocument: () => app.buildPrintDocument(),
      // Each printed page's sheet, number and slices of rows and columns.
      printPages: () =>
        app.smokeCopy(app.buildPrintWorkbookSpecs().flatMap((spec) => spec.pages.map((page) => ({ sheet: spec.sheet.name, index: page.index, rows: page.rows, columns: page.columns })))),
      showPrintPreview: () => app.showPrintPreview(),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
