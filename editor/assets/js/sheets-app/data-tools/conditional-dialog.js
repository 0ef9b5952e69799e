// The Conditional Formatting dialog: a new rule on the selection, or an
// existing one edited, and its apply as one undoable change of the sheet.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MODAL = 'conditionalModal';
  const GROUPS = Object.freeze([['cell', 'groupCell'], ['rank', 'groupRank'], ['formula', 'groupFormula'], ['visual', 'groupVisual']]);
  const ICON_NAMES = Object.freeze({
    arrows: 'threeArrows', circles: 'threeCircles', flags: 'threeFlags', symbols: 'threeSymbols',
    arrows4: 'fourArrows', circles4: 'fourCircles', arrows5: 'fiveArrows', ratings5: 'fiveRatings',
  });
  const NO_FILL_SWATCH = '#ffffff';

  parts.push(function installConditionalDialog(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const model = app.engines.model;
    // The open dialog's fields and the id of the rule it edits.
    let dialog = null;

    const cellCount = (range) => (range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1);
    const refusalText = (refusal) => (typeof refusal === 'object' ? refusal.message : app.ruleText(refusal));

    app.applyConditionalRule = function (settings) {
      if (!app.ensureEditable('formatCells')) return false;
      const sheet = state.workbook.activeSheet();
      const built = app.buildConditionalRule({ ...settings, range: app.ruleRangeOfText(settings.rangeText) }, sheet.conditionalFormats);
      if (built.refusal) {
        app.showToast(refusalText(built.refusal), 'error');
        return false;
      }
      const label = built.edited >= 0 ? 'Edit conditional formatting' : 'Conditional formatting';
      return app.mutateWorkbook(label, () => {
        const rules = (sheet.conditionalFormats || []).slice();
        if (built.edited >= 0) rules[built.edited] = built.rule;
        else rules.push(built.rule);
        sheet.conditionalFormats = rules;
        state.workbook.touch();
      });
    };

    const field = (id, type, value, extra = {}) =>
      app.buildElement('input', { className: type === 'color' ? 'cf-color' : 'text-field', attributes: { type, id, ...extra }, properties: { value: String(value) } });
    const check = (id, checked, labelText) =>
      app.buildElement('label', { className: 'data-tool-check' }, [
        app.buildElement('input', { attributes: { type: 'checkbox', id }, properties: { checked } }),
        app.buildElement('span', { text: labelText }),
      ]);

    function typeSelect(chosen) {
      const select = app.buildElement('select', { className: 'text-field', attributes: { id: 'conditionalType' } });
      for (const [group, key] of GROUPS) {
        const options = app.CONDITIONAL_RULE_TYPES.filter((entry) => entry.group === group)
          .map((entry) => app.buildElement('option', { text: app.ruleText(entry.type), properties: { value: entry.type } }));
        select.append(app.buildElement('optgroup', { properties: { label: app.ruleText(key) } }, options));
      }
      select.value = chosen;
      return select;
    }

    function styleSection(style) {
      const fill = field('conditionalFill', 'color', style.fillColor || NO_FILL_SWATCH, { 'aria-label': app.t('fillColor') });
      const preview = app.buildElement('div', { className: 'cf-preview', attributes: { id: 'conditionalPreview' }, text: app.ruleText('previewSample') });
      return app.buildElement('div', { className: 'cf-section', attributes: { 'data-cf-section': 'style' } }, [
        app.buildLabelledField(app.t('fillColor'), app.buildElement('div', { className: 'cf-inline' }, [fill, check('conditionalNoFill', !style.fillColor, app.ruleText('fieldNoFill'))])),
        app.buildLabelledField(app.t('textColor'), field('conditionalTextColor', 'color', style.textColor || app.conditionalDefaults.textColor)),
        app.buildElement('div', { className: 'cf-inline cf-indent' }, [check('conditionalBold', style.bold === true, app.t('bold')), check('conditionalItalic', style.italic === true, app.t('italic'))]),
        app.buildLabelledField(app.ruleText('fieldPreview'), preview),
      ]);
    }

    function dataBarSection(visual) {
      const bar = { ...app.conditionalDefaults.dataBar, ...visual };
      const direction = app.buildChoice(
        [['context', app.ruleText('directionContext')], ['leftToRight', app.ruleText('directionLeftToRight')], ['rightToLeft', app.ruleText('directionRightToLeft')]],
        bar.direction,
        { id: 'conditionalBarDirection' }
      );
      return app.buildElement('div', { className: 'cf-section', attributes: { 'data-cf-section': 'dataBar' } }, [
        app.buildElement('div', { className: 'data-tool-row' }, [
          app.buildLabelledField(app.t('barColor'), field('conditionalBarColor', 'color', bar.barColor)),
          app.buildLabelledField(app.ruleText('fieldNegativeColor'), field('conditionalNegativeColor', 'color', bar.negativeColor)),
        ]),
        app.buildLabelledField(app.ruleText('fieldDirection'), direction),
        app.buildElement('div', { className: 'data-tool-row' }, [
          app.buildLabelledField(app.ruleText('fieldMinLength'), field('conditionalMinLength', 'number', bar.minLength, { min: 0, max: 100 })),
          app.buildLabelledField(app.ruleText('fieldMaxLength'), field('conditionalMaxLength', 'number', bar.maxLength, { min: 0, max: 100 })),
        ]),
        app.buildElement('div', { className: 'cf-inline' }, [
          check('conditionalShowValue', bar.showValue !== false, app.ruleText('fieldShowValue')),
          check('conditionalGradient', bar.gradient !== false, app.ruleText('fieldGradient')),
          check('conditionalBarBorder', bar.border === true, app.ruleText('fieldBorder')),
        ]),
      ]);
    }

    function colorScaleSection(visual) {
      const scale = { ...app.conditionalDefaults.colorScale, ...visual };
      return app.buildElement('div', { className: 'cf-section', attributes: { 'data-cf-section': 'colorScale' } }, [
        app.buildElement('div', { className: 'cf-inline cf-scale' }, [
          app.buildLabelledField(app.t('minimumColor'), field('conditionalMinColor', 'color', scale.minColor)),
          app.buildLabelledField(app.t('midpointColor'), field('conditionalMidColor', 'color', scale.midColor)),
          app.buildLabelledField(app.t('maximumColor'), field('conditionalMaxColor', 'color', scale.maxColor)),
        ]),
      ]);
    }

    function iconSetSection(visual) {
      const presets = app.CONDITIONAL_ICON_PRESETS;
      const choices = Object.keys(presets).map((key) => [key, `${presets[key].glyphs.join(' ')}  ${app.t(ICON_NAMES[key])}`]);
      const chosen = visual && presets[visual.iconSet] ? visual.iconSet : 'arrows';
      return app.buildElement('div', { className: 'cf-section', attributes: { 'data-cf-section': 'iconSet' } }, [
        app.buildLabelledField(app.t('iconStyle'), app.buildChoice(choices, chosen, { id: 'conditionalIconSet' })),
        app.buildElement('div', { className: 'cf-indent' }, [check('conditionalIconOnly', Boolean(visual && visual.showIconOnly), app.t('showIconOnly'))]),
      ]);
    }

    function valueFields(rule, type) {
      const first = rule ? rule.value : type === 'top' || type === 'bottom' ? app.conditionalDefaults.rankCount : '';
      const caption = app.buildElement('span', { attributes: { id: 'conditionalValueCaption' } });
      return [
        app.buildElement('label', { className: 'data-tool-field', attributes: { 'data-cf-operand': '1' } }, [caption, field('conditionalValue', 'text', first || '')]),
        app.buildElement('label', { className: 'data-tool-field', attributes: { 'data-cf-operand': '2' } }, [
          app.buildElement('span', { text: app.ruleText('fieldAnd') }),
          field('conditionalValue2', 'text', (rule && rule.value2) || ''),
        ]),
      ];
    }

    const input = (id) => byId(id);

    // Shows the fields the chosen type takes and the first field's caption.
    function syncFields() {
      const type = input('conditionalType').value;
      const entry = app.conditionalRuleType(type);
      const visual = entry.group === 'visual';
      for (const node of dialog.body.querySelectorAll('[data-cf-operand]')) node.classList.toggle('hidden', Number(node.dataset.cfOperand) > entry.operands);
      for (const node of dialog.body.querySelectorAll('[data-cf-section]')) {
        const section = node.dataset.cfSection;
        node.classList.toggle('hidden', section === 'style' ? visual : section !== type);
      }
      const caption = type === 'formula' ? 'fieldFormula' : type === 'top' || type === 'bottom' ? 'fieldCount' : 'fieldValue';
      input('conditionalValueCaption').textContent = app.ruleText(caption);
      if ((type === 'top' || type === 'bottom') && input('conditionalValue').value.trim() === '') input('conditionalValue').value = app.conditionalDefaults.rankCount;
      syncPreview();
    }

    function syncPreview() {
      const preview = input('conditionalPreview');
      const noFill = input('conditionalNoFill').checked;
      preview.style.backgroundColor = noFill ? 'transparent' : input('conditionalFill').value;
      preview.style.color = input('conditionalTextColor').value;
      preview.style.fontWeight = input('conditionalBold').checked ? '700' : '400';
      preview.style.fontStyle = input('conditionalItalic').checked ? 'italic' : 'normal';
    }

    // The dialog's fields as the settings `applyConditionalRule` takes.
    app.conditionalDialogSettings = function () {
      if (!dialog) return null;
      const checked = (id) => input(id).checked;
      return {
        ruleId: dialog.ruleId,
        rangeText: input('conditionalRange').value,
        type: input('conditionalType').value,
        value: input('conditionalValue').value,
        value2: input('conditionalValue2').value,
        fillColor: checked('conditionalNoFill') ? '' : input('conditionalFill').value,
        textColor: input('conditionalTextColor').value,
        bold: checked('conditionalBold'),
        italic: checked('conditionalItalic'),
        stopIfTrue: checked('conditionalStopIfTrue'),
        visual: {
          barColor: input('conditionalBarColor').value,
          negativeColor: input('conditionalNegativeColor').value,
          direction: input('conditionalBarDirection').value,
          minLength: input('conditionalMinLength').value,
          maxLength: input('conditionalMaxLength').value,
          showValue: checked('conditionalShowValue'),
          gradient: checked('conditionalGradient'),
          border: checked('conditionalBarBorder'),
          minColor: input('conditionalMinColor').value,
          midColor: input('conditionalMidColor').value,
          maxColor: input('conditionalMaxColor').value,
          iconSet: input('conditionalIconSet').value,
          showIconOnly: checked('conditionalIconOnly'),
        },
      };
    };

    app.showConditionalDialog = function (ruleId = null, presetType = null) {
      const body = byId('conditionalModalBody');
      if (!body) return false;
      const sheet = state.workbook.activeSheet();
      const rule = ruleId ? (sheet.conditionalFormats || []).find((entry) => entry && entry.id === ruleId) || null : null;
      const range = rule ? model.normalizeRange(rule.range) : app.normalizeSelection();
      if (cellCount(range) > app.CONDITIONAL_RULE_LIMITS.cells) {
        app.showToast(app.t('conditionalFormattingLimitMessage'), 'error');
        return false;
      }
      const type = rule ? rule.type : app.conditionalRuleType(presetType) ? presetType : app.conditionalDefaults.type;
      const style = rule && rule.style && Object.keys(rule.style).length ? rule.style : { textColor: app.conditionalDefaults.textColor };
      const visual = rule && rule.type === type ? rule.visual : null;
      body.replaceChildren(
        app.buildLabelledField(app.t('ruleRange'), field('conditionalRange', 'text', app.smartRangeLabel(range))),
        app.buildLabelledField(app.t('ruleType'), typeSelect(type)),
        ...valueFields(rule, type),
        styleSection(style),
        dataBarSection(visual),
        colorScaleSection(visual),
        iconSetSection(visual),
        app.buildElement('div', { className: 'cf-indent' }, [check('conditionalStopIfTrue', Boolean(rule && rule.stopIfTrue), app.t('stopIfTrue'))])
      );
      dialog = { body, ruleId: rule ? rule.id : null };
      input('conditionalType').addEventListener('change', syncFields);
      for (const id of ['conditionalFill', 'conditionalTextColor', 'conditionalBold', 'conditionalItalic']) input(id).addEventListener('input', syncPreview);
      input('conditionalNoFill').addEventListener('change', syncPreview);
      input('conditionalFill').addEventListener('input', () => (input('conditionalNoFill').checked = false));
      syncFields();
      app.openDataToolModal(MODAL);
      const first = entryField(type);
      first.focus();
      if (first.select) first.select();
      return true;
    };

    const entryField = (type) => (app.conditionalRuleType(type).operands > 0 ? input('conditionalValue') : input('conditionalType'));

    function applyDialog() {
      if (!dialog || !app.applyConditionalRule(app.conditionalDialogSettings())) return;
      dialog = null;
      app.closeDataToolModal(MODAL);
      app.optional('renderConditionalRules');
    }

    let bound = false;
    app.bindConditionalDialog = function () {
      if (bound) return;
      bound = true;
      app.bindDataToolModal(MODAL, applyDialog);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
