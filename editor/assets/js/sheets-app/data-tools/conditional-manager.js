// The conditional-formatting rules manager: the sheet's rules in priority
// order, filtered by scope and search text, with edit, duplicate, move up,
// move down and delete; and Clear Rules from the selection.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MODAL = 'conditionalRulesModal';
  const MANAGE_LABEL = 'Manage conditional formatting';
  const HEX_COLOR = /^#[0-9a-f]{6}$/i;

  // The rules shown: `scope` "sheet" or "selection", `search` matched in lower case against summary and range.
  function visibleRules(rules, { scope, search, selection, overlaps, summary, rangeLabel, lower }) {
    const wanted = lower(search.trim());
    const shown = [];
    rules.forEach((rule, index) => {
      if (!rule || !rule.range) return;
      if (scope === 'selection' && !selection.some((range) => overlaps(range, rule.range))) return;
      if (wanted && !lower(summary(rule)).includes(wanted) && !lower(rangeLabel(rule.range)).includes(wanted)) return;
      shown.push({ rule, index });
    });
    return shown;
  }

  parts.push(function installConditionalManager(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const model = app.engines.model;
    const view = { scope: 'sheet', search: '' };

    const sheetRules = () => state.workbook.activeSheet().conditionalFormats || [];
    const overlaps = (a, b) => model.rangesOverlap(model.normalizeRange(a), model.normalizeRange(b));

    // One change of the active sheet's rule list as the manager's undo step.
    function manage(change) {
      if (!app.ensureEditable('formatCells')) return false;
      const sheet = state.workbook.activeSheet();
      const done = app.mutateWorkbook(MANAGE_LABEL, () => {
        const rules = (sheet.conditionalFormats || []).slice();
        change(rules);
        sheet.conditionalFormats = rules;
        state.workbook.touch();
      });
      app.renderConditionalRules();
      return done;
    }

    const indexOfRule = (id) => sheetRules().findIndex((rule) => rule && rule.id === id);

    app.moveConditionalRule = function (id, step) {
      const index = indexOfRule(id);
      const other = index + step;
      if (index < 0 || other < 0 || other >= sheetRules().length) return false;
      return manage((rules) => ([rules[index], rules[other]] = [rules[other], rules[index]]));
    };

    app.deleteConditionalRule = function (id) {
      const index = indexOfRule(id);
      return index >= 0 && manage((rules) => rules.splice(index, 1));
    };

    app.duplicateConditionalRule = function (id) {
      const index = indexOfRule(id);
      if (index < 0) return false;
      if (sheetRules().length >= app.CONDITIONAL_RULE_LIMITS.rules) {
        app.showToast(app.t('conditionalRuleLimit'), 'error');
        return false;
      }
      const copy = JSON.parse(JSON.stringify(sheetRules()[index]));
      copy.id = app.newConditionalRuleId();
      return manage((rules) => rules.splice(index + 1, 0, copy));
    };

    function preview(rule) {
      const swatch = app.buildElement('span', { className: 'cf-rule-preview', text: 'AaBb' });
      const style = rule.style || {};
      const color = (value) => (typeof value === 'string' && HEX_COLOR.test(value) ? value : '');
      if (rule.type === 'dataBar') {
        swatch.textContent = '';
        swatch.classList.add('cf-rule-preview-bar');
        swatch.style.setProperty('--cf-bar', color(rule.visual && rule.visual.barColor) || '#63c796');
      } else if (rule.type === 'colorScale') {
        const visual = rule.visual || {};
        swatch.textContent = '';
        swatch.style.background = `linear-gradient(90deg, ${color(visual.minColor) || '#f8696b'}, ${color(visual.midColor) || '#ffeb84'}, ${color(visual.maxColor) || '#63be7b'})`;
      } else if (rule.type === 'iconSet') {
        const preset = app.CONDITIONAL_ICON_PRESETS[(rule.visual && rule.visual.iconSet) || 'arrows'] || app.CONDITIONAL_ICON_PRESETS.arrows;
        swatch.textContent = preset.glyphs.join('');
      } else {
        if (color(style.fillColor)) swatch.style.backgroundColor = style.fillColor;
        if (color(style.textColor)) swatch.style.color = style.textColor;
        if (style.bold) swatch.style.fontWeight = '700';
        if (style.italic) swatch.style.fontStyle = 'italic';
      }
      return swatch;
    }

    function action(key, handler, disabled = false) {
      const button = app.buildElement('button', { className: 'dialog-button cf-rule-action', text: app.ruleText(key), attributes: { type: 'button', 'data-cf-rule-action': key } });
      button.disabled = disabled;
      button.addEventListener('click', handler);
      return button;
    }

    function ruleRow({ rule, index }, total) {
      const summary = app.ruleSummary(rule);
      const cell = (text, className) => app.buildElement('span', { className, text, properties: { title: text } });
      return app.buildElement('div', { className: 'cf-rule-row', attributes: { role: 'row', 'data-rule-id': rule.id } }, [
        cell(String(index + 1), 'cf-rule-priority'),
        preview(rule),
        cell(app.smartRangeLabel(rule.range), 'cf-rule-range'),
        cell(summary, 'cf-rule-summary'),
        app.buildElement('span', { className: 'cf-rule-actions' }, [
          action('moveUp', () => app.moveConditionalRule(rule.id, -1), index === 0),
          action('moveDown', () => app.moveConditionalRule(rule.id, 1), index === total - 1),
          action('editRule', () => app.showConditionalDialog(rule.id)),
          action('duplicateRule', () => app.duplicateConditionalRule(rule.id)),
          action('deleteRule', () => app.deleteConditionalRule(rule.id)),
        ]),
      ]);
    }

    function toolbar() {
      const scope = app.buildChoice([['sheet', app.ruleText('scopeSheet')], ['selection', app.ruleText('scopeSelection')]], view.scope, {
        id: 'conditionalRulesScope',
        'aria-label': app.t('rulesToDisplay'),
      });
      scope.addEventListener('change', () => {
        view.scope = scope.value;
        app.renderConditionalRules();
      });
      const search = app.buildElement('input', {
        className: 'text-field',
        attributes: { type: 'search', id: 'conditionalRulesSearch', placeholder: app.t('searchRulesPlaceholder'), 'aria-label': app.t('searchConditionalRules') },
        properties: { value: view.search },
      });
      search.addEventListener('input', () => {
        view.search = search.value;
        app.renderConditionalRules();
      });
      return app.buildElement('div', { className: 'cf-rules-toolbar' }, [scope, search]);
    }

    // Draws the list again; the toolbar stays so its search field keeps focus.
    app.renderConditionalRules = function () {
      const body = byId('conditionalRulesModalBody');
      const modal = byId(MODAL);
      if (!body || !modal || modal.classList.contains('hidden')) return;
      if (!byId('conditionalRulesScope')) {
        const list = app.buildElement('div', { className: 'cf-rules-list', attributes: { id: 'conditionalRulesList', role: 'table' } });
        const count = app.buildElement('div', { className: 'cf-rules-count', attributes: { id: 'conditionalRulesCount', 'aria-live': 'polite' } });
        body.replaceChildren(toolbar(), list, count);
      }
      const rules = sheetRules();
      const shown = visibleRules(rules, {
        ...view,
        selection: app.selectedRanges(),
        overlaps,
        summary: app.ruleSummary,
        rangeLabel: app.smartRangeLabel,
        lower: (text) => String(text).toLocaleLowerCase(app.localeTag()),
      });
      const list = byId('conditionalRulesList');
      if (shown.length) list.replaceChildren(...shown.map((entry) => ruleRow(entry, rules.length)));
      else list.replaceChildren(app.buildElement('div', { className: 'cf-rules-empty', text: app.ruleText(rules.length ? 'noRulesMatch' : 'noRules') }));
      byId('conditionalRulesCount').textContent =
        app.ruleText('showing') + shown.length + app.ruleText('showingOf') + rules.length + app.ruleText('showingRules');
    };

    app.showConditionalRules = function () {
      const body = byId('conditionalRulesModalBody');
      if (!body) return false;
      body.replaceChildren();
      app.openDataToolModal(MODAL);
      app.renderConditionalRules();
      byId('conditionalRulesDone').focus();
      return true;
    };

    app.clearConditionalRules = function () {
      const sheet = state.workbook.activeSheet();
      const ranges = app.selectedRanges();
      const rules = sheet.conditionalFormats || [];
      if (!rules.some((rule) => rule && rule.range && ranges.some((range) => overlaps(rule.range, range)))) return false;
      if (!app.ensureEditable('formatCells')) return false;
      const next = app.clearRuleRegions(rules, ranges, { shiftFormula: model.shiftFormulaForCopy });
      if (next.length > app.CONDITIONAL_RULE_LIMITS.rules) {
        app.showToast(app.t('conditionalRuleLimit'), 'error');
        return false;
      }
      return app.mutateWorkbook('Clear conditional formatting', () => {
        sheet.conditionalFormats = next;
        state.workbook.touch();
      });
    };

    app.conditionalVisibleRules = visibleRules;

    let bound = false;
    app.bindConditionalManager = function () {
      if (bound) return;
      bound = true;
      const close = () => app.closeDataToolModal(MODAL);
      app.bindDataToolModal(MODAL, close);
      byId('conditionalRulesDone').addEventListener('click', close);
      byId('conditionalRulesNew').addEventListener('click', () => app.showConditionalDialog(null, null));
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
