// The chart manager: the active sheet's charts with Go To, Edit and Delete,
// and New for the chart dialog.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EMPTY = Object.freeze({ en: 'No charts on this sheet.', hr: 'Na ovom listu nema grafikona.', sl: 'Na tem listu ni grafikonov.' });

  parts.push(function installChartManager(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const modal = () => byId('chartManagerModal');

    function actionButton(labelKey, action) {
      const button = doc.createElement('button');
      button.type = 'button';
      button.className = 'dialog-button';
      button.textContent = app.t(labelKey);
      button.addEventListener('click', action);
      return button;
    }

    function close() {
      modal().classList.add('hidden');
    }

    function row(chart) {
      const item = doc.createElement('li');
      item.className = 'chart-manager-item';
      const name = doc.createElement('span');
      name.className = 'chart-manager-name';
      name.textContent = chart.title || app.chartTypeCaption(chart.type);
      const range = doc.createElement('span');
      range.className = 'chart-manager-range';
      range.textContent = app.rangeAddressText(app.engines.model.normalizeRange(chart.sourceRange));
      item.append(
        name,
        range,
        actionButton('goTo', () => {
          close();
          app.selectChart(chart.id);
          app.selectRange(chart.sourceRange);
        }),
        actionButton('edit', () => {
          close();
          app.selectChart(chart.id);
          app.openChartFormatPanel(chart.id, 'chart');
        }),
        actionButton('delete', () => {
          app.deleteChart(chart.id);
          app.refreshChartManager();
        })
      );
      return item;
    }

    app.refreshChartManager = function () {
      const body = byId('chartManagerModalBody');
      if (!body) return;
      const charts = state.workbook.activeSheet().charts || [];
      if (!charts.length) {
        const empty = doc.createElement('p');
        empty.className = 'dialog-hint';
        empty.textContent = EMPTY[state.language] || EMPTY.en;
        body.replaceChildren(empty);
        return;
      }
      const list = doc.createElement('ul');
      list.className = 'chart-manager-list';
      for (const chart of charts) list.appendChild(row(chart));
      body.replaceChildren(list);
    };

    app.showChartManager = function () {
      app.refreshChartManager();
      modal().classList.remove('hidden');
      setTimeout(() => byId('chartManagerDone').focus(), 0);
      return true;
    };

    app.bindChartManager = function () {
      if (!modal()) return;
      app.wireControl('manageChartsButton', 'click', () => app.showChartManager());
      for (const id of ['chartManagerClose', 'chartManagerDone']) byId(id).addEventListener('click', close);
      byId('chartManagerNew').addEventListener('click', () => {
        close();
        app.showChartDialog();
      });
      modal().addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Escape') close();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
