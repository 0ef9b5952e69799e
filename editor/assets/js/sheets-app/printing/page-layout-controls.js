// The Layout tab's page controls: each change of the active sheet's page
// layout is one undo step, after which the controls show the stored state.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installPageLayoutControls(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const activeLayout = () => state.workbook.activeSheet().pageLayout;

    // Stores the patch as one step; a new paper or orientation must leave room inside the margins.
    app.quickPageLayoutPatch = function (label, patch) {
      const layout = activeLayout();
      if ('orientation' in patch || 'paperSize' in patch) {
        const metrics = app.printPaperMetrics({ ...layout, ...patch });
        if (metrics.error) {
          app.showToast(app.printMessage(metrics.error), 'error');
          app.syncPageLayoutControls();
          return false;
        }
      }
      // A patch that changes nothing records no step.
      const unchanged = JSON.stringify(app.engines.model.normalizePageLayout({ ...layout, ...patch })) === JSON.stringify(layout);
      if (!unchanged) app.mutateWorkbook(label, () => state.workbook.setPageLayout(state.workbook.activeSheet(), patch));
      app.syncPageLayoutControls();
      if (!unchanged) app.optional('refreshPrintPreview');
      return !unchanged;
    };

    app.setPrintArea = function () {
      const areas = app.selectedRanges().map((range) => app.engines.model.normalizeRange(range));
      app.quickPageLayoutPatch('Set print area', { printAreas: areas, printArea: areas[0] || null });
      app.showToast(`${app.printMessage('printArea')}: ${app.printAreasText(areas)}`);
      return true;
    };

    app.clearPrintArea = () => app.quickPageLayoutPatch('Clear print area', { printAreas: [], printArea: null });

    // kind 'row' or 'col': the active cell's row or column starts a new page.
    app.addPageBreak = function (kind) {
      const index = kind === 'row' ? state.activeCell.row : state.activeCell.col;
      if (index === 0) {
        app.showToast(app.printMessage('breakAtStart'), 'info');
        return false;
      }
      const key = kind === 'row' ? 'rowBreaks' : 'colBreaks';
      const breaks = [...new Set([...activeLayout()[key], index])].sort((a, b) => a - b);
      return app.quickPageLayoutPatch(kind === 'row' ? 'Row page break' : 'Column page break', { [key]: breaks });
    };

    app.clearPageBreaks = () => app.quickPageLayoutPatch('Clear page breaks', { rowBreaks: [], colBreaks: [] });

    function fitCountText(layout, count) {
      return layout.fitToPage && count > 0 ? app.printCountText(count, 'Page') : app.t('printAutoValue', 'Auto');
    }

    // Each control's title with the current value, as its tooltip and accessible name.
    // This runs on every repaint: only a changed text is written.
    function describe(id, title, value) {
      const control = byId(id);
      if (!control) return;
      const text = `${title}: ${value}`;
      if (control.title !== text) control.title = text;
      app.setChangedAttribute(control, 'aria-label', text);
    }

    function setSelect(id, value) {
      const control = byId(id);
      if (!control) return;
      const wanted = String(value);
      // A stored count the list does not offer is added, so the control shows what is stored.
      if (control.tagName === 'SELECT' && ![...control.options].some((option) => option.value === wanted)) {
        control.append(app.buildElement('option', { text: app.printCountText(Number(value), 'Page'), properties: { value: wanted } }));
      }
      if (control.value !== wanted) control.value = wanted;
    }

    app.syncPageLayoutControls = function () {
      const layout = activeLayout();
      const fitting = layout.fitToPage && (layout.fitToWidth > 0 || layout.fitToHeight > 0);
      const on = (flag) => app.t(flag ? 'toggleOn' : 'toggleOff', flag ? 'On' : 'Off');
      setSelect('pageOrientationSelect', layout.orientation);
      setSelect('paperSizeSelect', layout.paperSize);
      setSelect('fitWidthSelect', layout.fitToPage ? layout.fitToWidth : 0);
      setSelect('fitHeightSelect', layout.fitToPage ? layout.fitToHeight : 0);
      const scale = byId('pageScaleInput');
      if (scale && doc.activeElement !== scale && scale.value !== String(layout.scale)) scale.value = String(layout.scale);
      for (const [id, flag] of [['printGridlinesToggle', layout.printGridlines], ['printHeadingsToggle', layout.printHeadings]]) {
        const box = byId(id);
        if (box && box.checked !== Boolean(flag)) box.checked = Boolean(flag);
      }
      describe('pageOrientationSelect', app.t('orientation', 'Orientation'), app.t(layout.orientation, layout.orientation));
      describe('paperSizeSelect', app.t('paperSize', 'Paper Size'), layout.paperSize);
      describe('fitWidthSelect', app.t('fitToWidth', 'Pages wide'), fitCountText(layout, layout.fitToWidth));
      describe('fitHeightSelect', app.t('fitToHeight', 'Pages tall'), fitCountText(layout, layout.fitToHeight));
      describe('pageScaleInput', app.t('scale', 'Scale'), fitting ? app.t('printAutoValue', 'Auto') : `${layout.scale}%`);
      describe('printGridlinesToggle', app.t('printGridlines', 'Print Gridlines'), on(layout.printGridlines));
      describe('printHeadingsToggle', app.t('printHeadings', 'Print Headings'), on(layout.printHeadings));
    };

    function fitPatch() {
      const width = app.printFitCountOf(byId('fitWidthSelect').value, 0);
      const height = app.printFitCountOf(byId('fitHeightSelect').value, 0);
      return { fitToPage: width > 0 || height > 0, fitToWidth: width, fitToHeight: height };
    }

    app.bindPageLayoutControls = function () {
      const value = (handler) => (event, control) => handler(control.value, control);
      app.wireControl('pageOrientationSelect', 'change', value((orientation) => app.quickPageLayoutPatch('Page orientation', { orientation })));
      app.wireControl('paperSizeSelect', 'change', value((paperSize) => app.quickPageLayoutPatch('Paper size', { paperSize })));
      for (const id of ['fitWidthSelect', 'fitHeightSelect']) app.wireControl(id, 'change', () => app.quickPageLayoutPatch('Fit to pages', fitPatch()));
      app.wireControl('pageScaleInput', 'change', value((scale) => app.quickPageLayoutPatch('Print scale', { fitToPage: false, scale: app.printScaleOf(scale, activeLayout().scale) })));
      app.wireControl('printGridlinesToggle', 'change', (event, box) => app.quickPageLayoutPatch('Print gridlines', { printGridlines: box.checked }));
      app.wireControl('printHeadingsToggle', 'change', (event, box) => app.quickPageLayoutPatch('Print headings', { printHeadings: box.checked }));
      app.wireControl('setPrintAreaButton', 'click', () => app.setPrintArea());
      app.wireControl('clearPrintAreaButton', 'click', () => app.clearPrintArea());
      app.wireControl('addRowBreakButton', 'click', () => app.addPageBreak('row'));
      app.wireControl('addColumnBreakButton', 'click', () => app.addPageBreak('col'));
      app.wireControl('clearPageBreaksButton', 'click', () => app.clearPageBreaks());
      app.syncPageLayoutControls();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
