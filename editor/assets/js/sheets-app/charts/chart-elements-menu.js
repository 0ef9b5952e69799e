// The Chart Elements menu beside the active chart's "+" button: one checkbox
// per element, each change one step; turning Title or Axes on opens the
// panel on that element.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const ENTRIES = Object.freeze([
    { element: 'legend', key: 'legend', on: (chart) => chart.showLegend },
    { element: 'labels', key: 'dataLabels', on: (chart) => chart.dataLabelMode !== 'none' },
    { element: 'gridlines', key: 'chartGridlinesElement', on: (chart) => chart.showGridlines },
    { element: 'title', key: 'chartTitleElement', on: (chart) => chart.showTitle && Boolean(String(chart.title || '').trim()) },
    { element: 'axes', key: 'chartAxesElement', on: (chart) => chart.showXAxis && chart.showYAxis },
  ]);
  const OPENS_PANEL = new Set(['title', 'axes']);

  parts.push(function installChartElementsMenu(app) {
    const state = app.state;
    const doc = app.document;
    let menu = null;
    let openFor = null;

    function close() {
      if (!menu) return;
      menu.remove();
      menu = null;
      openFor = null;
    }

    function entry(chart, { element, key, on }) {
      const label = doc.createElement('label');
      label.className = 'chart-elements-entry';
      const box = doc.createElement('input');
      box.type = 'checkbox';
      box.checked = Boolean(on(chart));
      box.dataset.element = element;
      box.addEventListener('change', () => {
        const id = chart.id;
        app.setChartElement(id, element, box.checked);
        if (box.checked && OPENS_PANEL.has(element)) {
          close();
          app.openChartFormatPanel(id, element);
        }
      });
      const caption = doc.createElement('span');
      caption.textContent = app.t(key);
      label.append(box, caption);
      return label;
    }

    app.toggleChartElementsMenu = function (chartId) {
      if (openFor === String(chartId)) {
        close();
        return false;
      }
      close();
      const chart = state.workbook.chartById(state.workbook.activeSheet(), String(chartId));
      const element = doc.querySelector(`.sheet-chart[data-chart-id="${CSS.escape(String(chartId))}"] .chart-elements-button`);
      if (!chart || !element) return false;
      menu = doc.createElement('div');
      menu.className = 'chart-elements-menu';
      menu.setAttribute('role', 'group');
      menu.setAttribute('aria-label', app.t('chartElements'));
      for (const item of ENTRIES) menu.appendChild(entry(chart, item));
      const box = element.getBoundingClientRect();
      Object.assign(menu.style, { left: `${box.right + 6}px`, top: `${box.top}px` });
      doc.body.appendChild(menu);
      openFor = String(chartId);
      menu.querySelector('input').focus();
      menu.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') close();
      });
      return true;
    };

    app.bindChartElementsMenu = function () {
      doc.addEventListener('pointerdown', (event) => {
        if (menu && !menu.contains(event.target) && !event.target.closest('.chart-elements-button')) close();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
