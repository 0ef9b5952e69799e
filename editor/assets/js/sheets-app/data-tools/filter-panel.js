// The drop-down panel of one filter column: its values to tick, the choice of
// condition, sorting by the column, applying, clearing and closing.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_VALUES = 1000;
  const PANEL_SIZE = Object.freeze({ width: 300, height: 512, margin: 8 });
  const DEFAULT_COLOR = '#fff2cc';
  const DEFAULT_TOP = 10;
  const TEXTS = Object.freeze({
    blanks: { en: '(Blanks)', hr: '(Prazno)', sl: '(Prazno)' },
    selected: { en: 'Selected', hr: 'Odabrano', sl: 'Izbranih' },
    of: { en: 'of', hr: 'od', sl: 'od' },
    showing: { en: '· Showing', hr: '· Prikazano', sl: '· Prikazanih' },
    tooManyValues: {
      en: 'This column has more than 1,000 unique values; the value filter cannot list them yet.',
      hr: 'Ovaj stupac ima više od 1.000 jedinstvenih vrijednosti; filtar vrijednosti ih zasad ne može navesti.',
      sl: 'Ta stolpec ima več kot 1.000 edinstvenih vrednosti; filter vrednosti jih še ne more navesti.',
    },
  });

  const CONDITIONS = Object.freeze([
    ['equal', 'filterEqual'], ['notEqual', 'filterNotEqual'], ['greater', 'filterGreater'], ['greaterEqual', 'filterGreaterEqual'],
    ['less', 'filterLess'], ['lessEqual', 'filterLessEqual'], ['contains', 'filterContains'], ['begins', 'filterBegins'], ['ends', 'filterEnds'],
  ]);
  const TOP_BOTTOM = Object.freeze([['topItems', 'filterTopItems'], ['bottomItems', 'filterBottomItems'], ['topPercent', 'filterTopPercent'], ['bottomPercent', 'filterBottomPercent']]);
  const AVERAGES = Object.freeze([['aboveAverage', 'filterAboveAverage'], ['belowAverage', 'filterBelowAverage']]);
  const DATES = Object.freeze([
    ['today', 'filterToday'], ['yesterday', 'filterYesterday'], ['tomorrow', 'filterTomorrow'],
    ['thisWeek', 'filterThisWeek'], ['lastWeek', 'filterLastWeek'], ['nextWeek', 'filterNextWeek'],
    ['thisMonth', 'filterThisMonth'], ['lastMonth', 'filterLastMonth'], ['nextMonth', 'filterNextMonth'],
    ['thisYear', 'filterThisYear'], ['lastYear', 'filterLastYear'], ['nextYear', 'filterNextYear'], ['yearToDate', 'filterYearToDate'],
  ]);
  const COLORS = Object.freeze([['fillColor', 'filterFillColor'], ['fontColor', 'filterFontColor']]);
  const ICONS = Object.freeze([['iconLow', 'filterIconLow'], ['iconMiddle', 'filterIconMiddle'], ['iconHigh', 'filterIconHigh']]);
  const CHOICE_GROUPS = Object.freeze([
    [null, [['values', 'filterValueListChoice'], ...CONDITIONS]],
    ['filterTopBottomGroup', TOP_BOTTOM],
    [null, AVERAGES],
    ['filterDateGroup', DATES],
    ['filterFormatGroup', [...COLORS, ...ICONS]],
  ]);
  const kindSet = (list) => new Set(list.map(([value]) => value));
  const KINDS = Object.freeze({ condition: kindSet(CONDITIONS), top: kindSet(TOP_BOTTOM), dynamic: kindSet([...AVERAGES, ...DATES]), color: kindSet(COLORS), icon: kindSet(ICONS) });
  const kindOf = (choice) => Object.keys(KINDS).find((kind) => KINDS[kind].has(choice)) || 'values';
  const DEFAULT_ICON_SET = '3Arrows';
  // The number of icons an icon set's interchange name starts with; 3 when none.
  const iconCount = (name) => Number(/^\d/.exec(String(name || ''))) || 3;

  // The panel's choice that shows a stored criterion.
  function choiceOf(criterion) {
    if (!criterion) return 'values';
    if (criterion.type === 'condition' && KINDS.condition.has(criterion.operator)) return criterion.operator;
    if (criterion.type === 'top10') return `${criterion.top === false ? 'bottom' : 'top'}${criterion.percent ? 'Percent' : 'Items'}`;
    if (criterion.type === 'dynamic' && KINDS.dynamic.has(criterion.dynamicType)) return criterion.dynamicType;
    if (criterion.type === 'color') return criterion.colorType === 'font' ? 'fontColor' : 'fillColor';
    if (criterion.type === 'icon') return criterion.iconId === 0 ? 'iconLow' : criterion.iconId === iconCount(criterion.iconSet) - 1 ? 'iconHigh' : 'iconMiddle';
    return 'values';
  }

  // The top/bottom field as a count: 10 when not a number, at least 1, a percent at most 100, items whole.
  function topCount(number, percent) {
    const value = Math.max(1, Number.isFinite(number) && number !== null ? number : DEFAULT_TOP);
    return percent ? Math.min(100, value) : Math.floor(value);
  }

  parts.push(function installFilterPanel(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const own = (name) => TEXTS[name][state.language] || TEXTS[name].en;
    let panel = null;
    let valueWindow = null;

    app.filterConditionChoices = () => CONDITIONS.map(([value, key]) => [value, app.t(key)]);

    function valueLabel(value) {
      if (value === undefined || value === null || value === '') return own('blanks');
      if (typeof value === 'boolean') return value ? 'TRUE' : 'FALSE';
      if (typeof value === 'number') return new Intl.NumberFormat(app.localeTag(), { maximumFractionDigits: 10 }).format(value);
      return String(value);
    }

    // The column's distinct values in row order; null past the limit.
    function columnValues(sheet, source, col, criterion) {
      const rows = app.filterDataRows(source);
      const found = new Map();
      const ticked = criterion && criterion.type === 'values' && Array.isArray(criterion.allowed) ? new Set(criterion.allowed.map(String)) : null;
      for (let row = rows ? rows.first : 1; rows && row <= rows.last; row += 1) {
        const value = app.cellRuleValue(sheet, row, col);
        const key = app.filterValueKey(value);
        if (found.has(key)) continue;
        if (found.size >= MAX_VALUES) return null;
        found.set(key, { key, label: valueLabel(value), checked: ticked ? ticked.has(key) : true });
      }
      return [...found.values()];
    }

    const searchText = () => byId('filterSearchInput').value.trim().toLocaleLowerCase(app.localeTag());
    const shownValues = () => {
      const wanted = searchText();
      return panel.values.filter((entry) => !wanted || entry.label.toLocaleLowerCase(app.localeTag()).includes(wanted));
    };

    function valueRow(entry, position, count) {
      const box = app.buildElement('input', { attributes: { type: 'checkbox' }, properties: { checked: entry.checked } });
      const row = app.buildElement('label', {
        className: 'filter-value-item',
        attributes: { role: 'option', 'aria-selected': String(entry.checked), 'aria-posinset': position + 1, 'aria-setsize': count },
      }, [box, app.buildElement('span', { text: entry.label })]);
      box.addEventListener('change', () => {
        entry.checked = box.checked;
        row.setAttribute('aria-selected', String(entry.checked));
        renderSummary(count);
      });
      return row;
    }

    // keepScroll: the list stays where it was scrolled (ticking), else it starts at the top.
    function renderValues(keepScroll = false) {
      const list = byId('filterValueList');
      const shown = shownValues();
      const empty = app.buildElement('div', { className: 'filter-value-empty', text: app.t('filterNoValues') });
      if (!valueWindow) valueWindow = app.filterValueWindow(list, valueRow);
      valueWindow.show(shown, empty, keepScroll ? list.scrollTop : 0);
      const searching = Boolean(searchText());
      byId('filterSelectAll').textContent = app.t(searching ? 'filterSelectShown' : 'selectAll');
      byId('filterClearAll').textContent = app.t(searching ? 'filterClearShown' : 'clearAll');
      renderSummary(shown.length);
    }

    function renderSummary(shownCount) {
      const ticked = panel.values.filter((entry) => entry.checked).length;
      byId('filterSummary').textContent = [own('selected'), ticked, own('of'), panel.values.length, own('showing'), shownCount].join(' ');
    }

    function fillChoices(select, chosen) {
      const option = ([value, key]) => app.buildElement('option', { text: app.t(key), properties: { value } });
      select.replaceChildren(
        ...CHOICE_GROUPS.flatMap(([group, list]) => (group ? [app.buildElement('optgroup', { properties: { label: app.t(group) } }, list.map(option))] : list.map(option))),
      );
      select.value = chosen;
    }

    // The value field works for conditions and top/bottom, the colour for colour choices, the list for the value list.
    function syncFields() {
      const kind = kindOf(byId('filterConditionSelect').value);
      const value = byId('filterConditionValue');
      value.disabled = kind !== 'condition' && kind !== 'top';
      if (kind === 'top' && !value.value.trim()) value.value = String(DEFAULT_TOP);
      byId('filterColorField').classList.toggle('hidden', kind !== 'color');
      const listing = kind === 'values';
      byId('filterSearchInput').disabled = !listing;
      for (const id of ['filterSelectAll', 'filterClearAll']) byId(id).disabled = !listing;
      byId('filterValueList').classList.toggle('inactive', !listing);
    }

    function place(element, anchor) {
      const view = { width: app.root.innerWidth, height: app.root.innerHeight };
      const within = (start, size, extent) => Math.max(PANEL_SIZE.margin, Math.min(start, extent - size - PANEL_SIZE.margin));
      element.style.left = `${within(anchor.left, PANEL_SIZE.width, view.width)}px`;
      element.style.top = `${within(anchor.bottom + 2, PANEL_SIZE.height, view.height)}px`;
    }

    function anchorFor(source, col) {
      const button = app.filterButtonWindowRect(source, col);
      if (button) return button;
      const box = byId('gridCanvas').getBoundingClientRect();
      return { left: box.left, top: box.top, right: box.left, bottom: box.top };
    }

    const panelCriterion = (source, col) => {
      const entry = app.filterCriteriaEntries(source).find(([column]) => column === col);
      return entry ? entry[1] : null;
    };

    app.openFilterPanel = function (column, anchor, given) {
      const element = byId('filterPanel');
      const sheet = state.workbook.activeSheet();
      const source = given || app.filterSourceAtCell(sheet, state.activeCell.row, column) || app.resolveFilterSource({ kind: 'sheet', id: 'sheet' }, sheet);
      if (!element || !source) return false;
      const col = Math.max(source.range.minCol, Math.min(source.range.maxCol, Number(column) || 0));
      const criterion = panelCriterion(source, col);
      const values = columnValues(sheet, source, col, criterion);
      if (!values) {
        app.showToast(own('tooManyValues'), 'error');
        return false;
      }
      panel = { values };
      state.filterPanelSource = { kind: source.kind, id: source.id };
      state.filterPanelColumn = col;
      state.filterValueCatalog = values;
      const choice = choiceOf(criterion);
      const kind = kindOf(choice);
      fillChoices(byId('filterConditionSelect'), choice);
      byId('filterConditionValue').value = kind === 'condition' || kind === 'top' ? String(criterion.value ?? (kind === 'top' ? DEFAULT_TOP : '')) : '';
      const colour = byId('filterColorValue');
      colour.value = kind === 'color' && /^#[0-9a-f]{6}$/i.test(criterion.color) ? criterion.color.toLowerCase() : DEFAULT_COLOR;
      if (app.sheetColorPicker) app.sheetColorPicker.sync(colour);
      byId('filterSearchInput').value = '';
      const name = source.table ? source.table.name : app.t('filter');
      byId('filterPanelTitle').textContent = `${name}: ${app.engines.formula.indexToColLetters(col)}`;
      syncFields();
      renderValues();
      place(element, anchor || anchorFor(source, col));
      element.classList.remove('hidden');
      const focus = kind === 'values' ? byId('filterSearchInput') : byId('filterConditionValue').disabled ? byId('filterConditionSelect') : byId('filterConditionValue');
      focus.focus({ preventScroll: true });
      return true;
    };

    const isOpen = () => Boolean(panel) && !byId('filterPanel').classList.contains('hidden');

    app.closeFilterPanel = function () {
      const element = byId('filterPanel');
      if (!element || element.classList.contains('hidden')) return;
      const hadFocus = element.contains(doc.activeElement);
      element.classList.add('hidden');
      panel = null;
      state.filterPanelSource = null;
      state.filterPanelColumn = null;
      state.filterValueCatalog = [];
      if (hadFocus) byId('gridCanvas').focus({ preventScroll: true });
    };

    // The interchange name of the first icon-set rule over the column and the filter's rows.
    function iconSetName(source, col) {
      const sheet = state.workbook.activeSheet();
      const rule = (sheet.conditionalFormats || []).find((entry) => {
        if (!entry || entry.type !== 'iconSet' || !entry.range) return false;
        const range = app.engines.model.normalizeRange(entry.range);
        return col >= range.minCol && col <= range.maxCol && range.minRow <= source.range.maxRow && range.maxRow >= source.range.minRow;
      });
      const presets = app.CONDITIONAL_ICON_PRESETS || {};
      const preset = rule && rule.visual && presets[rule.visual.iconSet];
      return preset ? preset.name : DEFAULT_ICON_SET;
    }

    // The criterion the panel sets, or null to remove the column's criterion.
    function criterionFromPanel(source, col) {
      const choice = byId('filterConditionSelect').value;
      const kind = kindOf(choice);
      const field = byId('filterConditionValue').value;
      if (kind === 'values') {
        if (panel.values.every((entry) => entry.checked)) return null;
        return { type: 'values', allowed: panel.values.filter((entry) => entry.checked).map((entry) => entry.key) };
      }
      if (kind === 'top') {
        const percent = choice.endsWith('Percent');
        return { type: 'top10', top: choice.startsWith('top'), percent, value: topCount(app.filterNumberOf(field), percent) };
      }
      if (kind === 'dynamic') return { type: 'dynamic', dynamicType: choice };
      if (kind === 'color') return { type: 'color', colorType: choice === 'fontColor' ? 'font' : 'fill', color: byId('filterColorValue').value.toLowerCase() };
      if (kind === 'icon') {
        const iconSet = iconSetName(source, col);
        const count = iconCount(iconSet);
        const iconId = choice === 'iconLow' ? 0 : choice === 'iconHigh' ? count - 1 : Math.floor((count - 1) / 2);
        return { type: 'icon', iconSet, iconId };
      }
      return { type: 'condition', operator: choice, value: field };
    }

    app.applyFilterFromPanel = function () {
      if (!isOpen()) return false;
      const reference = state.filterPanelSource;
      const col = state.filterPanelColumn;
      const source = app.resolveFilterSource(reference);
      if (!source) {
        app.closeFilterPanel();
        return false;
      }
      const changed = app.setFilterCriterion(reference, col, criterionFromPanel(source, col), 'Apply filter');
      if (changed) app.closeFilterPanel();
      return changed;
    };

    app.sortFilterColumn = function (descending) {
      const source = isOpen() ? app.resolveFilterSource(state.filterPanelSource) : null;
      const col = state.filterPanelColumn;
      app.closeFilterPanel();
      const rows = source && app.filterDataRows(source);
      if (!rows) return false;
      app.selectStructureArea({ minRow: rows.first, maxRow: rows.last, minCol: source.range.minCol, maxCol: source.range.maxCol }, { row: rows.first, col });
      const sorted = app.sortSelection(descending === true, { askAboutTable: false });
      const header = source.range.minRow;
      app.selectStructureArea({ minRow: header, maxRow: header, minCol: col, maxCol: col });
      return sorted;
    };

    function tickShown(checked) {
      for (const entry of shownValues()) entry.checked = checked;
      renderValues(true);
    }

    function onPanelKey(event) {
      if (event.key === 'Escape') {
        event.preventDefault();
        app.closeFilterPanel();
      } else if (event.key === 'Enter' && (event.target.id === 'filterSearchInput' || event.target.id === 'filterConditionValue')) {
        event.preventDefault();
        app.applyFilterFromPanel();
      }
    }

    // A press outside the panel closes it; the ribbon's Filter button keeps it for
    // its own command, and the colour picker and the list of a drop-down opened
    // from the panel belong to it.
    function closeOnOutsidePress(event) {
      if (!isOpen()) return;
      const target = event.target;
      if (target.closest && target.closest('#filterPanel, #filterMenuButton, #filterButton, .vemra-ui-color-picker, .vemra-desktop-select-popup')) return;
      app.closeFilterPanel();
    }

    // A new condition takes its value or colour at once: the focus goes to that field.
    function onConditionChange() {
      syncFields();
      const kind = kindOf(byId('filterConditionSelect').value);
      const field = kind === 'color' ? byId('filterColorValue') : kind === 'values' ? byId('filterSearchInput') : byId('filterConditionValue');
      if (!field.disabled) field.focus({ preventScroll: true });
    }

    app.bindFilterPanel = function () {
      const element = byId('filterPanel');
      if (!element) return;
      element.addEventListener('keydown', onPanelKey);
      byId('filterConditionSelect').addEventListener('change', onConditionChange);
      byId('filterSearchInput').addEventListener('input', () => panel && renderValues());
      byId('filterSelectAll').addEventListener('click', () => tickShown(true));
      byId('filterClearAll').addEventListener('click', () => tickShown(false));
      byId('filterClearColumn').addEventListener('click', () => app.clearCurrentColumnFilter());
      byId('filterApplyButton').addEventListener('click', () => app.applyFilterFromPanel());
      byId('filterSortAsc').addEventListener('click', () => app.sortFilterColumn(false));
      byId('filterSortDesc').addEventListener('click', () => app.sortFilterColumn(true));
      for (const id of ['filterPanelClose', 'filterCancelButton']) byId(id).addEventListener('click', () => app.closeFilterPanel());
      doc.addEventListener('pointerdown', closeOnOutsidePress, true);
    };

    app.defineSmokeMembers({
      filterPanelState: () =>
        isOpen()
          ? app.smokeCopy({ source: state.filterPanelSource, column: state.filterPanelColumn, title: byId('filterPanelTitle').textContent, values: panel.values, summary: byId('filterSummary').textContent })
          : null,
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
