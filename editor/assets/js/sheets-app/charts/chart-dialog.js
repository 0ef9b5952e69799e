// The Insert/Edit Chart dialog: its markup (built once at start-up), its
// fields filled from a chart or a new draft, the live preview repainted once
// per animation frame, and applying it.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LEGENDS = Object.freeze([['none', 'legendNone'], ['right', 'legendRight'], ['left', 'legendLeft'], ['top', 'legendTop'], ['bottom', 'legendBottom']]);
  const LABELS = Object.freeze([['none', 'legendNone'], ['value', 'dataLabelValues'], ['percentage', 'dataLabelPercentage'], ['category', 'dataLabelCategories']]);
  const STYLE_COUNT = 48;
  const NO_PIE_GRIDLINES = new Set(['pie', 'doughnut']);

  parts.push(function installChartDialog(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const fields = {};
    let session = null;
    let frame = 0;

    function element(tag, className, text) {
      const node = doc.createElement(tag);
      if (className) node.className = className;
      if (text !== undefined) node.textContent = text;
      return node;
    }

    // A text of the tables, marked with its key so that a change of language relabels it.
    function localised(tag, className, key) {
      const node = element(tag, className, app.t(key));
      node.dataset.i18n = key;
      return node;
    }

    function field(labelKey, control) {
      const label = element('label', 'dialog-field chart-dialog-field');
      label.append(localised('span', '', labelKey), control);
      return label;
    }

    function select(choices) {
      const control = element('select', 'text-field');
      for (const [value, key] of choices) {
        const option = localised('option', '', key);
        option.value = value;
        control.appendChild(option);
      }
      return control;
    }

    // The style list reads "Style 1" to "Style 48" in the language of the moment.
    function labelStyles() {
      const caption = app.t('chartStyleCaption');
      Array.from(fields.style.options, (option, index) => (option.textContent = `${caption} ${index + 1}`));
    }

    function check(key) {
      const box = element('input');
      box.type = 'checkbox';
      const caption = element('span');
      const label = element('label', 'dialog-check');
      label.append(box, caption);
      fields[key] = box;
      fields[`${key}Caption`] = caption;
      return label;
    }

    app.buildChartEditorDialog = function () {
      if (byId('chartDialog')) return;
      const modal = element('div', 'modal hidden');
      modal.id = 'chartDialog';
      const card = element('div', 'dialog-card chart-dialog-card');
      card.setAttribute('role', 'dialog');
      card.setAttribute('aria-modal', 'true');
      card.setAttribute('aria-labelledby', 'chartDialogTitle');
      const header = element('div', 'dialog-header');
      const title = element('h2', 'dialog-title');
      title.id = 'chartDialogTitle';
      const close = element('button', 'dialog-close', '×');
      close.type = 'button';
      close.setAttribute('aria-label', app.t('close'));
      close.dataset.i18nAriaLabel = 'close';
      header.append(title, close);
      fields.range = element('input', 'text-field');
      fields.switch = element('button', 'dialog-button');
      fields.switch.type = 'button';
      fields.type = select(Object.entries(app.CHART_TYPE_CAPTIONS));
      fields.title = element('input', 'text-field');
      fields.legend = select(LEGENDS);
      fields.style = element('select', 'text-field');
      fields.style.append(...Array.from({ length: STYLE_COUNT }, (_, i) => Object.assign(element('option'), { value: String(i + 1) })));
      labelStyles();
      fields.labels = select(LABELS);
      const rangeRow = element('div', 'chart-dialog-range');
      rangeRow.append(field('chartRange', fields.range), fields.switch);
      const checks = element('div', 'chart-dialog-checks');
      checks.append(check('firstRowHeaders'), check('firstColLabels'), check('showGridlines'));
      fields.preview = element('canvas', 'chart-dialog-preview');
      fields.error = element('p', 'dialog-error chart-dialog-error');
      fields.error.setAttribute('role', 'alert');
      const form = element('div', 'chart-dialog-fields');
      form.append(rangeRow, field('chartType', fields.type), field('chartTitle', fields.title), field('legend', fields.legend), field('chartStyleLabel', fields.style), field('dataLabels', fields.labels), checks);
      const body = element('div', 'dialog-body chart-dialog-body');
      body.append(form, fields.preview);
      const footer = element('div', 'dialog-actions');
      const cancel = localised('button', 'dialog-button', 'cancel');
      cancel.type = 'button';
      const ok = localised('button', 'dialog-button primary', 'ok');
      ok.type = 'button';
      ok.id = 'chartDialogApply';
      footer.append(cancel, ok);
      card.append(header, body, fields.error, footer);
      modal.appendChild(card);
      doc.body.appendChild(modal);
      close.addEventListener('click', closeDialog);
      cancel.addEventListener('click', closeDialog);
      ok.addEventListener('click', () => app.applyChartDialog());
      fields.switch.addEventListener('click', switchRowColumn);
      body.addEventListener('input', onInput);
      body.addEventListener('change', onInput);
      modal.addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Escape') closeDialog();
        else if (event.key === 'Enter' && event.target.tagName === 'INPUT' && event.target.type === 'text') app.applyChartDialog();
      });
    };

    // The draft as the fields show it, over the chart's other settings.
    function readDraft() {
      const legend = fields.legend.value;
      return app.root.VemraCharts.normalizeWorksheetChart({
        ...session.base,
        type: fields.type.value,
        title: fields.title.value,
        showLegend: legend !== 'none',
        legendPosition: legend === 'none' ? session.base.legendPosition : legend,
        chartStyleId: Number(fields.style.value),
        dataLabelMode: fields.labels.value,
        showDataLabels: fields.labels.value !== 'none',
        firstRowHeaders: fields.firstRowHeaders.checked,
        firstColLabels: fields.firstColLabels.checked,
        showGridlines: fields.showGridlines.checked,
      });
    }

    function syncCaptions() {
      const scatter = fields.type.value === 'scatter';
      const rows = session.base.dataOrientation === 'rows' && !scatter;
      fields.switch.textContent = app.t(scatter ? 'chartSwapXY' : 'switchRowColumn');
      fields.firstRowHeadersCaption.textContent = app.t(rows ? 'firstRowCategoryLabels' : 'firstRowSeriesNames');
      fields.firstColLabelsCaption.textContent = app.t(scatter ? 'firstColumnXValues' : rows ? 'firstColSeries' : 'firstColumnCategories');
      if (scatter) fields.firstColLabels.checked = true;
      fields.firstColLabels.disabled = scatter;
      fields.showGridlinesCaption.textContent = app.t('showGridlines');
      fields.showGridlines.closest('label').hidden = NO_PIE_GRIDLINES.has(fields.type.value);
    }

    // Range, type, header or style changes rebuild the per-series colours; a new style resets them.
    function rebuildSeries(event) {
      const draft = readDraft();
      if (event && event.target === fields.style) session.base.seriesColors = [];
      const range = app.parseChartRange(fields.range.value);
      if (!range || app.rangeCellCount(range) > app.MAX_CHART_SOURCE_CELLS) return;
      session.base.seriesColors = app.chartSeriesColors({ ...draft, seriesColors: session.base.seriesColors }, app.chartDraftData(draft, range));
    }

    function schedulePreview() {
      if (frame) return;
      frame = app.root.requestAnimationFrame(() => {
        frame = 0;
        paintPreview();
      });
    }

    function paintPreview() {
      if (!session) return;
      const canvas = fields.preview;
      const range = app.parseChartRange(fields.range.value);
      if (!range || app.rangeCellCount(range) > app.MAX_CHART_SOURCE_CELLS || app.rangeCellCount(range) < 2) {
        canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
        return;
      }
      const draft = { ...readDraft(), seriesColors: session.base.seriesColors, sourceRange: range, sourceSheetId: state.workbook.activeSheet().id, seriesSourceRefs: [] };
      app.drawChartCanvas(canvas, draft);
    }

    function onInput(event) {
      if (!session) return;
      if ([fields.range, fields.type, fields.style, fields.firstRowHeaders, fields.firstColLabels].includes(event.target)) rebuildSeries(event);
      syncCaptions();
      schedulePreview();
    }

    function switchRowColumn() {
      if (fields.type.value === 'scatter') session.base.scatterSwapAxes = !session.base.scatterSwapAxes;
      else session.base.dataOrientation = session.base.dataOrientation === 'rows' ? 'columns' : 'rows';
      rebuildSeries();
      syncCaptions();
      schedulePreview();
    }

    function closeDialog() {
      const modal = byId('chartDialog');
      if (modal) modal.classList.add('hidden');
      session = null;
      app.focusGrid();
    }

    function startRange(chart, forcedRange) {
      if (chart) return app.engines.model.normalizeRange(chart.sourceRange);
      if (forcedRange) return app.engines.model.normalizeRange(forcedRange);
      const selection = app.normalizeSelection();
      return app.rangeCellCount(selection) > 1 ? selection : state.workbook.usedRange(state.workbook.activeSheet());
    }

    app.showChartDialog = function (chartId = null, forcedRange = null, pivotId = null) {
      if (!app.ensureEditable('editObjects')) return false;
      const sheet = state.workbook.activeSheet();
      const chart = chartId ? state.workbook.chartById(sheet, String(chartId)) : null;
      if (chartId && !chart) return false;
      const range = startRange(chart, forcedRange);
      if (!range || app.rangeCellCount(range) < 2) {
        app.showToast(app.chartMessage('noRange'), 'error');
        return false;
      }
      app.buildChartEditorDialog();
      const base = chart ? app.root.VemraCharts.normalizeWorksheetChart(chart) : app.newChartDraft(range);
      session = { chartId: chart ? chart.id : null, pivotId, base: { ...base } };
      byId('chartDialogTitle').textContent = app.t(chart ? 'editChart' : 'insertChart');
      labelStyles();
      fields.range.value = app.rangeAddressText(range);
      fields.type.value = base.type;
      fields.title.value = base.title || '';
      fields.legend.value = base.showLegend ? base.legendPosition : 'none';
      fields.style.value = String(base.chartStyleId);
      fields.labels.value = base.dataLabelMode;
      fields.firstRowHeaders.checked = base.firstRowHeaders;
      fields.firstColLabels.checked = base.firstColLabels;
      fields.showGridlines.checked = base.showGridlines;
      fields.error.textContent = '';
      rebuildSeries();
      syncCaptions();
      byId('chartDialog').classList.remove('hidden');
      schedulePreview();
      app.root.requestAnimationFrame(() => fields.title.focus());
      return true;
    };

    app.applyChartDialog = function () {
      if (!session) return false;
      const draft = { ...readDraft(), seriesColors: session.base.seriesColors };
      const failure = app.applyChartDraft({ chartId: session.chartId, pivotId: session.pivotId, rangeText: fields.range.value, draft });
      if (failure === '') {
        closeDialog();
        app.optional('refreshChartManager');
        return true;
      }
      if (failure) fields.error.textContent = failure;
      return false;
    };

    app.bindChartDialog = function () {
      app.wireControl('insertChartButton', 'click', () => app.showChartDialog());
    };

    app.defineSmokeMembers({
      // Inserts a chart over a range as the dialog would (for copying it); its id, or null.
      addChartForClipboard(rangeText, settings = {}) {
        const range = app.parseChartRange(rangeText);
        if (!range) return null;
        const failure = app.applyChartDraft({ rangeText, draft: { ...app.newChartDraft(range), ...settings } });
        return failure === '' ? state.activeChartId : null;
      },
      openChartEditor: (id) => app.openChartEditor(id),
      chartDialogOpen: () => Boolean(session),
      chartDialogError: () => (fields.error ? fields.error.textContent : ''),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
