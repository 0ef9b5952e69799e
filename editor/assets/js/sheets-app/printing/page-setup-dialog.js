// The Page Setup dialog: four tabs over the active sheet's page layout, stored
// as one undo step when applied.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const TABS = Object.freeze([
    ['page', 'page', 'Page'],
    ['margins', 'pageSetupMarginsTab', 'Margins'],
    ['sheet', 'sheet', 'Sheet'],
    ['headerFooter', 'headerFooter', 'Header / Footer'],
  ]);
  const MARGINS = Object.freeze([
    ['left', 'pageMarginLeft', 'Left'],
    ['right', 'pageMarginRight', 'Right'],
    ['top', 'pageMarginTop', 'Top'],
    ['bottom', 'pageMarginBottom', 'Bottom'],
    ['header', 'pageMarginHeader', 'Header'],
    ['footer', 'pageMarginFooter', 'Footer'],
  ]);
  const HEADER_FOOTER = Object.freeze([
    ['header', 'left', 'pageHeaderLeft', 'Left header'],
    ['header', 'center', 'pageHeaderCenter', 'Center header'],
    ['header', 'right', 'pageHeaderRight', 'Right header'],
    ['footer', 'left', 'pageFooterLeft', 'Left footer'],
    ['footer', 'center', 'pageFooterCenter', 'Center footer'],
    ['footer', 'right', 'pageFooterRight', 'Right footer'],
  ]);
  const PAPER_SIZES = ['A4', 'A3', 'A5', 'Letter', 'Legal'];
  const TAB_KEYS = Object.freeze({ ArrowLeft: -1, ArrowRight: 1 });

  parts.push(function installPageSetupDialog(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const element = (tag, options, children) => app.buildElement(tag, options, children);
    let shown = null;

    const input = (id, value, attributes = {}) => element('input', { className: 'text-field', attributes: { type: 'text', id, ...attributes }, properties: { value: String(value) } });
    const check = (id, checked, label) => {
      const box = element('input', { attributes: { type: 'checkbox', id }, properties: { checked } });
      return element('label', { className: 'dialog-check' }, [box, element('span', { text: label })]);
    };
    const field = (label, control) => app.buildLabelledField(label, control);

    function pagePanel(layout) {
      const orientation = app.buildChoice([['portrait', app.t('portrait', 'Portrait')], ['landscape', app.t('landscape', 'Landscape')]], layout.orientation, { id: 'pageSetupOrientation' });
      const paper = app.buildChoice(PAPER_SIZES.map((size) => [size, size]), layout.paperSize, { id: 'pageSetupPaperSize' });
      const number = (id, value, [min, max]) => input(id, value, { type: 'number', min, max, step: 1 });
      return [
        field(app.t('orientation', 'Orientation'), orientation),
        field(app.t('paperSize', 'Paper Size'), paper),
        field(`${app.t('scale', 'Scale')} (%)`, number('pageSetupScale', layout.scale, app.PRINT_SCALE_LIMITS)),
        check('pageSetupFitToPage', layout.fitToPage, app.t('fitToPages', 'Fit to pages')),
        element('div', { className: 'data-tool-row' }, [
          field(app.t('fitToWidth', 'Pages wide'), number('pageSetupFitWidth', layout.fitToWidth, app.PRINT_FIT_LIMITS)),
          field(app.t('fitToHeight', 'Pages tall'), number('pageSetupFitHeight', layout.fitToHeight, app.PRINT_FIT_LIMITS)),
        ]),
      ];
    }

    function marginsPanel(layout, unit) {
      const max = app.marginFieldMax(unit);
      const fields = MARGINS.map(([name, key, fallback]) =>
        element('label', { className: 'page-setup-margin' }, [
          element('span', { text: app.t(key, fallback) }),
          input(`pageSetupMargin-${name}`, app.marginFieldText(layout.margins[name], unit), { type: 'number', min: 0, max, step: unit === 'cm' ? 0.1 : 0.05 }),
          element('span', { className: 'page-setup-unit', text: unit }),
        ])
      );
      return [
        element('div', { className: 'page-setup-margins' }, fields),
        check('pageSetupCenterH', layout.centerHorizontal, app.t('centerHorizontally', 'Center horizontally')),
        check('pageSetupCenterV', layout.centerVertical, app.t('centerVertically', 'Center vertically')),
      ];
    }

    function sheetPanel(layout) {
      const order = app.buildChoice([['downThenOver', app.t('downThenOver', 'Down, then over')], ['overThenDown', app.t('overThenDown', 'Over, then down')]], layout.pageOrder, { id: 'pageSetupPageOrder' });
      return [
        field(app.t('printArea', 'Print area'), input('pageSetupPrintArea', app.printAreasText(layout.printAreas), { placeholder: 'A1:H40, J1:M20' })),
        field(app.t('rowsToRepeat', 'Rows to repeat at top'), input('pageSetupRepeatRows', app.repeatRowsText(layout.repeatRows), { placeholder: '1:2' })),
        field(app.t('columnsToRepeat', 'Columns to repeat at left'), input('pageSetupRepeatCols', app.repeatColsText(layout.repeatCols), { placeholder: 'A:B' })),
        field(app.t('pageOrder', 'Page order'), order),
        check('pageSetupGridlines', layout.printGridlines, app.t('printGridlines', 'Print Gridlines')),
        check('pageSetupHeadings', layout.printHeadings, app.t('printHeadings', 'Print Headings')),
      ];
    }

    function headerFooterPanel(layout) {
      return [
        ...HEADER_FOOTER.map(([part, side, key, fallback]) => field(app.t(key, fallback), input(`pageSetup-${part}-${side}`, layout[part][side], { maxlength: 255 }))),
        element('p', { className: 'dialog-hint', text: app.t('pageHeaderFooterTokens', '') }),
      ];
    }

    function selectTab(name, focus) {
      for (const tab of byId('pageSetupModalBody').querySelectorAll('[role="tab"]')) {
        const selected = tab.dataset.tab === name;
        tab.setAttribute('aria-selected', String(selected));
        tab.tabIndex = selected ? 0 : -1;
        byId(tab.getAttribute('aria-controls')).hidden = !selected;
        if (selected && focus) tab.focus();
      }
    }

    function tabKeys(event) {
      const tabs = [...byId('pageSetupModalBody').querySelectorAll('[role="tab"]')];
      const current = tabs.indexOf(event.target);
      if (current < 0) return;
      let next = -1;
      if (event.key in TAB_KEYS) next = (current + TAB_KEYS[event.key] + tabs.length) % tabs.length;
      else if (event.key === 'Home') next = 0;
      else if (event.key === 'End') next = tabs.length - 1;
      if (next < 0) return;
      event.preventDefault();
      selectTab(tabs[next].dataset.tab, true);
    }

    app.showPageSetup = function () {
      const modal = byId('pageSetupModal');
      if (!modal) return false;
      const layout = state.workbook.activeSheet().pageLayout;
      const unit = app.printMeasurementUnit();
      shown = { layout, unit };
      const panels = { page: pagePanel(layout), margins: marginsPanel(layout, unit), sheet: sheetPanel(layout), headerFooter: headerFooterPanel(layout) };
      const list = element('div', { className: 'page-setup-tabs', attributes: { role: 'tablist', 'aria-label': app.t('pageSetup', 'Page Setup') } });
      const bodies = [];
      for (const [name, key, fallback] of TABS) {
        list.append(element('button', { className: 'page-setup-tab', text: app.t(key, fallback), attributes: { type: 'button', role: 'tab', id: `pageSetupTab-${name}`, 'aria-controls': `pageSetupPanel-${name}`, 'data-tab': name } }));
        bodies.push(element('div', { className: 'page-setup-panel', attributes: { role: 'tabpanel', id: `pageSetupPanel-${name}`, 'aria-labelledby': `pageSetupTab-${name}` } }, panels[name]));
      }
      list.addEventListener('keydown', tabKeys);
      list.addEventListener('click', (event) => {
        const tab = event.target.closest('[role="tab"]');
        if (tab) selectTab(tab.dataset.tab, true);
      });
      byId('pageSetupModalBody').replaceChildren(list, ...bodies);
      modal.classList.remove('hidden');
      selectTab('page', true);
      return true;
    };

    function fail(message, tab, fieldId) {
      app.showToast(message, 'error');
      selectTab(tab, false);
      const target = byId(fieldId);
      if (target) target.focus();
      return null;
    }

    // The layout the dialog describes, or null after showing why it cannot be stored.
    function readDraft() {
      const { layout, unit } = shown;
      const value = (id) => byId(id).value;
      const checked = (id) => byId(id).checked;
      const areas = app.parsePrintAreas(value('pageSetupPrintArea'));
      if (!areas) return fail(app.t('invalidPrintArea', 'Invalid print area. Use e.g. A1:H40, J1:M20.'), 'sheet', 'pageSetupPrintArea');
      const repeatRows = app.parseRepeatRows(value('pageSetupRepeatRows'));
      if (repeatRows === undefined) return fail(app.t('invalidPrintRows', 'Enter repeat rows as 1:2.'), 'sheet', 'pageSetupRepeatRows');
      const repeatCols = app.parseRepeatCols(value('pageSetupRepeatCols'));
      if (repeatCols === undefined) return fail(app.t('invalidPrintColumns', 'Enter repeat columns as A:B.'), 'sheet', 'pageSetupRepeatCols');
      const margins = {};
      for (const [name] of MARGINS) margins[name] = app.marginFromField(value(`pageSetupMargin-${name}`), layout.margins[name], unit);
      const part = (kind) => Object.fromEntries(['left', 'center', 'right'].map((side) => [side, value(`pageSetup-${kind}-${side}`)]));
      const draft = {
        ...layout,
        orientation: value('pageSetupOrientation'),
        paperSize: value('pageSetupPaperSize'),
        scale: app.printScaleOf(value('pageSetupScale'), layout.scale),
        fitToPage: checked('pageSetupFitToPage'),
        fitToWidth: app.printFitCountOf(value('pageSetupFitWidth'), layout.fitToWidth),
        fitToHeight: app.printFitCountOf(value('pageSetupFitHeight'), layout.fitToHeight),
        margins,
        centerHorizontal: checked('pageSetupCenterH'),
        centerVertical: checked('pageSetupCenterV'),
        printAreas: areas,
        printArea: areas[0] || null,
        repeatRows,
        repeatCols,
        pageOrder: value('pageSetupPageOrder'),
        printGridlines: checked('pageSetupGridlines'),
        printHeadings: checked('pageSetupHeadings'),
        header: part('header'),
        footer: part('footer'),
      };
      const metrics = app.printPaperMetrics(draft);
      if (metrics.error) return fail(app.printMessage(metrics.error), 'margins', `pageSetupMargin-${metrics.field}`);
      return draft;
    }

    app.applyPageSetup = function (thenPreview = false) {
      if (!shown) return false;
      const draft = readDraft();
      if (!draft) return false;
      app.mutateWorkbook('Page Setup', () => state.workbook.setPageLayout(state.workbook.activeSheet(), draft));
      app.closePageSetup();
      app.syncPageLayoutControls();
      if (thenPreview) app.showPrintPreview();
      return true;
    };

    app.closePageSetup = function () {
      shown = null;
      app.closeDataToolModal('pageSetupModal');
    };

    app.bindPageSetup = function () {
      app.bindDataToolModal('pageSetupModal', () => app.applyPageSetup());
      for (const id of ['pageSetupClose', 'pageSetupCancel']) app.wireControl(id, 'click', () => app.closePageSetup());
      app.wireControl('pageSetupPreview', 'click', () => app.applyPageSetup(true));
      app.wireControl('pageSetupButton', 'click', () => app.showPageSetup());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
