// The Chart tab's style strip and its menu of all styles: a tile previews its
// style on the active chart while hovered or focused, and a click applies it.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const STYLE_COUNT = 48;
  const STRIP_COUNT = 8;
  const BAR_HEIGHTS = Object.freeze([38, 70, 54, 91]);
  const MENU_MARGIN = 8;
  const MENU_MAX_HEIGHT = 420;
  // The panel's gallery shows three columns, two in a window at most this wide (as its style sheet does).
  const NARROW_WINDOW = 750;

  parts.push(function installChartStyleGallery(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    let preview = null;

    const editable = () => {
      const sheet = state.workbook.activeSheet();
      const allow = sheet.protection && sheet.protection.allow;
      return !sheet.protected || Boolean(allow && allow.editObjects === true);
    };

    app.applyRibbonChartStyle = function (styleId) {
      endPreview();
      const chart = app.activeChart();
      const id = Math.round(Number(styleId));
      if (!chart || !(id >= 1 && id <= STYLE_COUNT) || chart.chartStyleId === id) return false;
      return app.changeChart('Change chart style', chart.id, (edited) => Object.assign(edited, { chartStyleId: id, seriesColors: [], seriesColorRefs: [] }));
    };

    // The style shown on the chart without saving: the chart layer draws a
    // copy of the record with it; the record itself changes only by a pick.
    function startPreview(styleId) {
      const chart = app.activeChart();
      if (!chart || !editable()) return;
      preview = { chartId: chart.id, styleId };
      app.renderCharts();
    }

    function endPreview() {
      if (!preview) return;
      preview = null;
      app.renderCharts();
    }

    app.endChartStylePreview = endPreview;

    // The chart as the sheet shows it: with the previewed style while a tile is hovered or focused.
    app.chartAsShown = (chart) =>
      preview && chart && preview.chartId === chart.id && state.activeChartId === chart.id ? { ...chart, chartStyleId: preview.styleId, seriesColors: [], seriesColorRefs: [] } : chart;

    function tile(styleId) {
      const control = doc.createElement('button');
      control.type = 'button';
      control.className = 'chart-style-tile';
      control.dataset.chartStyle = String(styleId);
      control.setAttribute('role', 'option');
      const caption = `${app.t('chartStyleCaption')} ${styleId}`;
      control.title = caption;
      control.setAttribute('aria-label', caption);
      const colors = app.root.VemraCharts.chartStylePalette(styleId);
      BAR_HEIGHTS.forEach((height, i) => {
        const bar = doc.createElement('span');
        bar.className = 'chart-style-bar';
        bar.style.height = `${height}%`;
        bar.style.background = colors[i % colors.length];
        control.appendChild(bar);
      });
      // Bound through the gallery's own listeners, so never a pending control.
      app.markControlsWired(control);
      return control;
    }

    function fillTiles(container, count) {
      const chart = app.activeChart();
      const canEdit = editable();
      if (container.children.length !== count) {
        container.replaceChildren();
        for (let id = 1; id <= count; id += 1) container.appendChild(tile(id));
      }
      // Synced on every repaint: only what changed is written.
      for (const control of container.children) {
        if (control.disabled === canEdit) control.disabled = !canEdit;
        const selected = String(Boolean(chart) && Number(control.dataset.chartStyle) === chart.chartStyleId);
        if (control.getAttribute('aria-selected') !== selected) control.setAttribute('aria-selected', selected);
      }
    }

    const menu = () => byId('chartRibbonStyleMenu');
    const moreButton = () => byId('chartRibbonMoreStyles');

    function closeMenu() {
      if (!menu() || menu().classList.contains('hidden')) return;
      menu().classList.add('hidden');
      moreButton().setAttribute('aria-expanded', 'false');
      endPreview();
    }

    app.closeChartStyleMenu = closeMenu;

    function openMenu() {
      fillTiles(menu(), STYLE_COUNT);
      const anchor = moreButton().getBoundingClientRect();
      const element = menu();
      element.classList.remove('hidden');
      const view = doc.documentElement;
      const height = Math.min(MENU_MAX_HEIGHT, view.clientHeight - anchor.bottom - 2 * MENU_MARGIN);
      element.style.maxHeight = `${Math.max(120, height)}px`;
      const width = element.offsetWidth;
      element.style.left = `${Math.max(MENU_MARGIN, Math.min(anchor.left, view.clientWidth - width - MENU_MARGIN))}px`;
      element.style.top = `${anchor.bottom + 4}px`;
      moreButton().setAttribute('aria-expanded', 'true');
      element.querySelector('[aria-selected="true"]')?.focus();
    }

    // A gallery elsewhere (the panel's Design section): filled and bound once;
    // the arrow keys move in its grid of columns.
    app.fillChartStyleTiles = function (container, count) {
      fillTiles(container, count);
      if (!container.dataset.bound) {
        container.dataset.bound = 'true';
        bindTiles(container);
        app.root.VemraUI.bindOptionList(container, { columns: app.root.innerWidth <= NARROW_WINDOW ? 2 : 3 });
      }
    };

    app.syncChartStyleGallery = function () {
      const strip = byId('chartRibbonStyles');
      if (strip) fillTiles(strip, STRIP_COUNT);
      if (menu() && !menu().classList.contains('hidden')) fillTiles(menu(), STYLE_COUNT);
    };

    function bindTiles(container) {
      const styleOf = (event) => Number(event.target.closest('[data-chart-style]')?.dataset.chartStyle) || 0;
      container.addEventListener('pointerover', (event) => styleOf(event) && startPreview(styleOf(event)));
      container.addEventListener('focusin', (event) => styleOf(event) && startPreview(styleOf(event)));
      container.addEventListener('pointerleave', endPreview);
      container.addEventListener('focusout', (event) => !container.contains(event.relatedTarget) && endPreview());
      container.addEventListener('click', (event) => {
        const id = styleOf(event);
        if (!id) return;
        closeMenu();
        app.applyRibbonChartStyle(id);
      });
    }

    app.bindChartStyleGallery = function () {
      const strip = byId('chartRibbonStyles');
      if (!strip || !menu()) return;
      bindTiles(strip);
      bindTiles(menu());
      app.wireControl(moreButton(), 'click', (event) => {
        event.stopPropagation();
        if (menu().classList.contains('hidden')) openMenu();
        else closeMenu();
      });
      menu().addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
          closeMenu();
          moreButton().focus();
        }
      });
      doc.addEventListener('pointerdown', (event) => {
        if (!menu().contains(event.target) && event.target !== moreButton() && !moreButton().contains(event.target)) closeMenu();
      });
      app.wireControl('contextChartEditButton', 'click', () => state.activeChartId && app.openChartEditor(state.activeChartId));
      app.wireControl('contextChartDeleteButton', 'click', () => app.deleteActiveChart());
      app.syncChartStyleGallery();
    };

    // A style shown on a chart only for a look is no change of the chart.
    app.chartStylePreviewShown = () => preview !== null;

    app.defineSmokeMembers({
      previewChartStyle: (styleId) => startPreview(Number(styleId)),
      endChartStylePreview: () => endPreview(),
      activeChartStyle: () => (app.activeChart() ? app.activeChart().chartStyleId : null),
      shownChartStyle: () => (app.activeChart() ? app.chartAsShown(app.activeChart()).chartStyleId : null),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
