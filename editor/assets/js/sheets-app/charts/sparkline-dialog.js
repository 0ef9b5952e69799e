// The Sparklines dialog (insert, or a group's settings) and the ribbon's
// Sparklines group.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const TYPES = Object.freeze([['line', 'sparklineLine'], ['column', 'sparklineColumn'], ['winLoss', 'sparklineWinLoss']]);
  const FLAGS = Object.freeze([
    ['showMarkers', 'sparklineMarkers'], ['showHigh', 'sparklineHigh'], ['showLow', 'sparklineLow'], ['showFirst', 'sparklineFirst'],
    ['showLast', 'sparklineLast'], ['showNegative', 'sparklineNegative'], ['showAxis', 'sparklineAxis'], ['displayHidden', 'sparklineDisplayHidden'],
    ['dateAxis', 'sparklineDateAxis'],
  ]);
  const AXIS_TYPES = Object.freeze([['individual', 'sparklineAxisIndividual'], ['group', 'sparklineAxisGroup'], ['custom', 'sparklineAxisCustom']]);
  const EMPTY_CELLS = Object.freeze([['zero', 'sparklineZero'], ['gap', 'sparklineGap'], ['connect', 'sparklineConnect']]);
  const DEFAULTS = Object.freeze({ type: 'line', showNegative: true, minAxisType: 'individual', maxAxisType: 'individual', emptyCells: 'zero', lineWeight: 1.5, seriesColor: '#13875a', negativeColor: '#d64b45' });

  parts.push(function installSparklineDialog(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const fields = {};
    let editedGroupId = null;

    // A label holding a control and its caption (after it for a checkbox).
    function captioned(className, labelKey, control) {
      const label = doc.createElement('label');
      label.className = className;
      const caption = doc.createElement('span');
      caption.textContent = app.t(labelKey);
      caption.dataset.i18n = labelKey;
      if (control.type === 'checkbox') label.append(control, caption);
      else label.append(caption, control);
      return label;
    }

    const row = (labelKey, control) => captioned('dialog-field sparkline-field', labelKey, control);

    function select(choices) {
      const element = doc.createElement('select');
      element.className = 'text-field';
      for (const [value, key] of choices) {
        const option = doc.createElement('option');
        option.value = value;
        option.textContent = app.t(key);
        option.dataset.i18n = key;
        element.appendChild(option);
      }
      return element;
    }

    function input(type, attributes = {}) {
      const element = doc.createElement('input');
      element.type = type;
      element.className = { checkbox: '', color: 'chart-format-color' }[type] ?? 'text-field';
      for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
      return element;
    }

    function checkbox(key, labelKey) {
      fields[key] = input('checkbox');
      return captioned('dialog-check', labelKey, fields[key]);
    }

    function build() {
      const body = byId('sparklineModalBody');
      body.replaceChildren();
      fields.dataText = input('text');
      fields.locationText = input('text');
      fields.type = select(TYPES);
      fields.dateText = input('text');
      fields.minAxisType = select(AXIS_TYPES);
      fields.manualMin = input('text', { inputmode: 'decimal' });
      fields.maxAxisType = select(AXIS_TYPES);
      fields.manualMax = input('text', { inputmode: 'decimal' });
      fields.emptyCells = select(EMPTY_CELLS);
      fields.lineWeight = input('number', { min: '0.5', max: '6', step: '0.25' });
      fields.seriesColor = input('color');
      fields.negativeColor = input('color');
      const checks = doc.createElement('div');
      checks.className = 'sparkline-checks';
      for (const [key, labelKey] of FLAGS) checks.appendChild(checkbox(key, labelKey));
      const error = doc.createElement('p');
      error.className = 'dialog-error';
      error.id = 'sparklineError';
      error.setAttribute('role', 'alert');
      body.append(
        row('sparklineDataRange', fields.dataText),
        row('sparklineLocationRange', fields.locationText),
        row('sparklineType', fields.type),
        checks,
        row('sparklineDateRange', fields.dateText),
        row('sparklineMinAxis', fields.minAxisType),
        row('sparklineManualMin', fields.manualMin),
        row('sparklineMaxAxis', fields.maxAxisType),
        row('sparklineManualMax', fields.manualMax),
        row('sparklineEmptyCells', fields.emptyCells),
        row('sparklineLineWeight', fields.lineWeight),
        row('sparklineSeriesColor', fields.seriesColor),
        row('sparklineNegativeColor', fields.negativeColor),
        error
      );
      body.addEventListener('input', syncEnabled);
      body.addEventListener('change', syncEnabled);
    }

    function syncEnabled() {
      const group = editedGroupId ? state.workbook.sparklineGroupById(state.workbook.activeSheet(), editedGroupId) : null;
      const foreignDates = Boolean(group && group.dateRange && group.dateSheetId && group.dateSheetId !== state.workbook.activeSheet().id);
      const line = fields.type.value === 'line';
      fields.showMarkers.disabled = !line;
      fields.lineWeight.disabled = !line;
      fields.dataText.disabled = Boolean(group);
      fields.locationText.disabled = Boolean(group);
      fields.dateText.disabled = !fields.dateAxis.checked || foreignDates;
      fields.manualMin.disabled = fields.minAxisType.value !== 'custom';
      fields.manualMax.disabled = fields.maxAxisType.value !== 'custom';
    }

    const rangeText = (range) => app.rangeAddressText(range);

    function around(items) {
      const rows = items.map((item) => item.location.row);
      const cols = items.map((item) => item.location.col);
      return { minRow: Math.min(...rows), maxRow: Math.max(...rows), minCol: Math.min(...cols), maxCol: Math.max(...cols) };
    }

    function fill(settings, group) {
      const sheet = state.workbook.activeSheet();
      for (const [key] of FLAGS) fields[key].checked = Boolean(settings[key]);
      for (const key of ['type', 'minAxisType', 'maxAxisType', 'emptyCells', 'seriesColor', 'negativeColor']) fields[key].value = settings[key];
      fields.lineWeight.value = String(settings.lineWeight);
      fields.manualMin.value = settings.manualMin === null || settings.manualMin === undefined ? '' : String(settings.manualMin);
      fields.manualMax.value = settings.manualMax === null || settings.manualMax === undefined ? '' : String(settings.manualMax);
      if (group) {
        fields.dataText.value = rangeText(group.items[0].sourceRange) + (group.items.length > 1 ? ' …' : '');
        fields.locationText.value = rangeText(around(group.items));
        const dateSheet = group.dateSheetId && group.dateSheetId !== sheet.id ? state.workbook.sheetById(group.dateSheetId) : null;
        fields.dateText.value = group.dateRange ? `${dateSheet ? `${dateSheet.name}!` : ''}${rangeText(group.dateRange)}` : '';
      } else {
        const data = app.normalizeSelection();
        const location = app.defaultSparklineLocation(data);
        fields.dataText.value = rangeText(data);
        fields.locationText.value = location ? rangeText(location) : '';
        fields.dateText.value = '';
      }
    }

    app.showSparklineDialog = function (type, groupId = null) {
      const group = groupId ? state.workbook.sparklineGroupById(state.workbook.activeSheet(), groupId) : null;
      editedGroupId = group ? group.id : null;
      fill(group || { ...DEFAULTS, type: type || 'line' }, group);
      byId('sparklineModalTitle').textContent = app.t(group ? 'sparklineSettings' : 'sparklines');
      byId('sparklineError').textContent = '';
      syncEnabled();
      app.optional('updateColorPickerProxies');
      byId('sparklineModal').classList.remove('hidden');
      setTimeout(() => (group ? fields.type : fields.dataText).focus(), 0);
      return true;
    };

    const closeDialog = () => {
      byId('sparklineModal').classList.add('hidden');
      editedGroupId = null;
      app.focusGrid();
    };

    app.applySparklineDialog = function () {
      const settings = { groupId: editedGroupId, dataText: fields.dataText.value, locationText: fields.locationText.value, dateText: fields.dateText.value };
      for (const [key] of FLAGS) settings[key] = fields[key].checked;
      for (const key of ['type', 'minAxisType', 'maxAxisType', 'emptyCells', 'seriesColor', 'negativeColor', 'manualMin', 'manualMax']) settings[key] = fields[key].value;
      settings.lineWeight = Number(fields.lineWeight.value);
      const failure = app.applySparklineSettings(settings);
      if (failure === '') closeDialog();
      else if (failure) byId('sparklineError').textContent = failure;
      return failure === '';
    };

    app.bindSparklineDialog = function () {
      if (!byId('sparklineModalBody')) return;
      build();
      const modal = byId('sparklineModal');
      for (const id of ['sparklineClose', 'sparklineCancel']) byId(id).addEventListener('click', closeDialog);
      byId('sparklineApply').addEventListener('click', () => app.applySparklineDialog());
      modal.addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Escape') closeDialog();
        else if (event.key === 'Enter' && event.target.tagName === 'INPUT' && event.target.type !== 'checkbox') app.applySparklineDialog();
      });
      app.wireControl('sparklineLineButton', 'click', () => app.showSparklineDialog('line'));
      app.wireControl('sparklineColumnButton', 'click', () => app.showSparklineDialog('column'));
      app.wireControl('sparklineWinLossButton', 'click', () => app.showSparklineDialog('winLoss'));
      app.wireControl('sparklineSettingsButton', 'click', () => {
        const group = app.activeSparklineGroup();
        if (group) app.showSparklineDialog(group.type, group.id);
      });
      app.wireControl('clearSparklinesButton', 'click', () => app.clearSelectedSparklines());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
