// ODS writer: conditional formats in the calcext extension namespace, the
// one most readers understand: cell-value rules with a named style, colour
// scales, data bars and icon sets.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { xmlText, relativeCellAddress, colorOf, hasWholeBounds, isObject, listOf } = parts.xml;
  const { isPlainNumber } = parts.filter;

  const VISUAL_CF_DEFAULTS = Object.freeze({
    min: '#f8696b', mid: '#ffeb84', max: '#63be7b', bar: '#63c796', negative: '#f8696b', axis: '#000000',
  });
  const ICON_SETS = Object.freeze({
    arrows: ['3Arrows', 3], circles: ['3TrafficLights1', 3], flags: ['3Flags', 3], symbols: ['3Symbols', 3],
    arrows4: ['4Arrows', 4], circles4: ['4TrafficLights', 4], arrows5: ['5Arrows', 5], ratings5: ['5Rating', 5],
  });
  const WRITTEN_SETS = new Map(Object.values(ICON_SETS));
  const THRESHOLD_TYPES = {
    num: 'value', number: 'value', percent: 'percent', percentile: 'percentile',
    min: 'minimum', minimum: 'minimum', autoMin: 'minimum', max: 'maximum', maximum: 'maximum', autoMax: 'maximum',
  };
  const VALUE_OPERATORS = { greater: '>', greaterOrEqual: '>=', less: '<', lessOrEqual: '<=', equal: '=', notEqual: '!=' };
  const AXIS_POSITIONS = new Set(['none', 'automatic', 'middle']);

  const own = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
  const colorOr = (value, fallback) => colorOf(value) || fallback;
  const numberOr = (value, fallback) => (value === undefined || value === null ? fallback : Number(value));

  function iconThresholds(visual, count) {
    const given = listOf(visual.thresholds);
    const thresholds = [];
    for (let index = 0; index < count; index++) {
      const entry = given[index];
      if (entry === undefined) {
        thresholds.push({ type: 'percent', value: Math.round((index * 100) / count) });
        continue;
      }
      if (!isObject(entry) || !own(THRESHOLD_TYPES, entry.type)) return null;
      const type = THRESHOLD_TYPES[entry.type];
      const measured = type === 'value' || type === 'percent' || type === 'percentile';
      const value = measured ? Number(entry.value) : 0;
      if (measured && (entry.value === null || entry.value === '' || !Number.isFinite(value))) return null;
      thresholds.push({ type, value });
    }
    return thresholds;
  }

  // The written form of a visual rule, or null: { kind, ..., lossy }.
  function supportedVisualConditional(rule) {
    if (!isObject(rule)) return null;
    const visual = isObject(rule.visual) ? rule.visual : {};
    if (rule.type === 'colorScale') {
      return {
        kind: 'colorScale',
        colors: [colorOr(visual.minColor, VISUAL_CF_DEFAULTS.min), colorOr(visual.midColor, VISUAL_CF_DEFAULTS.mid), colorOr(visual.maxColor, VISUAL_CF_DEFAULTS.max)],
        lossy: listOf(visual.thresholds).length > 0,
      };
    }
    if (rule.type === 'dataBar') {
      const minLength = numberOr(visual.minLength, 10);
      const maxLength = numberOr(visual.maxLength, 90);
      const axis = visual.axisPosition === undefined || visual.axisPosition === null ? 'automatic' : visual.axisPosition;
      if (!Number.isFinite(minLength) || !Number.isFinite(maxLength) || minLength < 0 || minLength > maxLength || maxLength > 100) return null;
      if (!AXIS_POSITIONS.has(axis)) return null;
      const bar = colorOr(visual.barColor, VISUAL_CF_DEFAULTS.bar);
      return {
        kind: 'dataBar',
        showValue: visual.showValue !== false,
        minLength,
        maxLength,
        axis,
        bar,
        negative: colorOr(visual.negativeColor, VISUAL_CF_DEFAULTS.negative),
        axisColor: colorOr(visual.axisColor, VISUAL_CF_DEFAULTS.axis),
        lossy: visual.gradient === false || visual.border === true || visual.direction === 'rightToLeft' || visual.axisPosition === 'automatic',
      };
    }
    if (rule.type === 'iconSet') {
      const [set, count] = own(ICON_SETS, visual.iconSet)
        ? ICON_SETS[visual.iconSet]
        : WRITTEN_SETS.has(visual.excelIconSet) ? [visual.excelIconSet, WRITTEN_SETS.get(visual.excelIconSet)] : ICON_SETS.arrows;
      const thresholds = iconThresholds(visual, count);
      if (!thresholds) return null;
      return { kind: 'iconSet', set, thresholds, showValue: visual.showIconOnly !== true, lossy: visual.reverse === true };
    }
    return null;
  }

  // A cell-value rule's { operator, value, style } or null.
  function cellValueRule(rule) {
    if (!isObject(rule) || !own(VALUE_OPERATORS, rule.type)) return null;
    const value = rule.value === undefined || rule.value === null ? '' : String(rule.value).trim();
    if (!isPlainNumber(value)) return null;
    const style = isObject(rule.style) ? rule.style : {};
    const key = {
      fill: colorOf(style.fillColor),
      text: colorOf(style.textColor),
      bold: style.bold === true,
      italic: style.italic === true,
    };
    if (!key.fill && !key.text && !key.bold && !key.italic) return null;
    return { operator: VALUE_OPERATORS[rule.type], value, key };
  }

  const isWritable = (rule) => hasWholeBounds(isObject(rule) ? rule.range : null) && (cellValueRule(rule) || supportedVisualConditional(rule)) !== null;

  function entryXml(element, value, type, extra) {
    return `<calcext:${element} calcext:value="${value}" calcext:type="${type}"${extra || ''}/>`;
  }

  function visualXml(spec) {
    if (spec.kind === 'colorScale') {
      const [min, mid, max] = spec.colors;
      return (
        `<calcext:color-scale>${entryXml('color-scale-entry', 0, 'minimum', ` calcext:color="${min}"`)}` +
        `${entryXml('color-scale-entry', 50, 'percentile', ` calcext:color="${mid}"`)}` +
        `${entryXml('color-scale-entry', 0, 'maximum', ` calcext:color="${max}"`)}</calcext:color-scale>`
      );
    }
    if (spec.kind === 'dataBar') {
      return (
        `<calcext:data-bar calcext:show-value="${spec.showValue}" calcext:min-length="${spec.minLength}" calcext:max-length="${spec.maxLength}"` +
        ` calcext:negative-color="${spec.negative}" calcext:axis-position="${spec.axis}" calcext:positive-color="${spec.bar}" calcext:axis-color="${spec.axisColor}">` +
        `${entryXml('formatting-entry', 0, 'minimum')}${entryXml('formatting-entry', 0, 'maximum')}</calcext:data-bar>`
      );
    }
    const entries = spec.thresholds.map((entry) => `<calcext:formatting-entry calcext:show-value="${spec.showValue}" calcext:value="${entry.value}" calcext:type="${entry.type}"/>`);
    return `<calcext:icon-set calcext:icon-set-type="${spec.set}">${entries.join('')}</calcext:icon-set>`;
  }

  // Conditional styles shared by every sheet of one export.
  function createConditionalStyles() {
    const names = new Map();
    let xml = '';
    function nameFor(key) {
      const signature = JSON.stringify(key);
      let name = names.get(signature);
      if (!name) {
        name = `ConditionalStyle_${names.size + 1}`;
        names.set(signature, name);
        let text = key.text ? ` fo:color="${key.text}"` : '';
        if (key.bold) text += ' fo:font-weight="bold"';
        if (key.italic) text += ' fo:font-style="italic"';
        xml +=
          `<style:style style:name="${name}" style:family="table-cell" style:parent-style-name="Default">` +
          (key.fill ? `<style:table-cell-properties fo:background-color="${key.fill}"/>` : '') +
          (text ? `<style:text-properties${text}/>` : '') +
          '</style:style>';
      }
      return name;
    }
    return Object.freeze({ nameFor, xml: () => xml });
  }

  // The sheet's calcext:conditional-formats element, '' when no rule is written.
  function conditionalFormatsXml(sheet, styles) {
    const name = typeof sheet.name === 'string' && sheet.name ? sheet.name : 'Sheet1';
    let xml = '';
    for (const rule of listOf(sheet.conditionalFormats)) {
      if (!isWritable(rule)) continue;
      const { minRow, minCol, maxRow, maxCol } = rule.range;
      const target = `${relativeCellAddress(name, minRow, minCol)}:${relativeCellAddress(name, maxRow, maxCol)}`;
      const valueRule = cellValueRule(rule);
      const body = valueRule
        ? `<calcext:condition calcext:apply-style-name="${styles.nameFor(valueRule.key)}" calcext:value="${xmlText(valueRule.operator + valueRule.value)}" calcext:base-cell-address="${xmlText(relativeCellAddress(name, minRow, minCol))}"/>`
        : visualXml(supportedVisualConditional(rule));
      xml += `<calcext:conditional-format calcext:target-range-address="${xmlText(target)}">${body}</calcext:conditional-format>`;
    }
    return xml ? `<calcext:conditional-formats>${xml}</calcext:conditional-formats>` : '';
  }

  // What the writer says about the sheet's conditional formats, in order:
  // { phrase, lost } where `lost` names what the file leaves out (none for a mere change).
  function conditionalFindings(sheet) {
    const rules = listOf(sheet.conditionalFormats);
    const written = rules.filter(isWritable);
    const findings = [];
    const note = (phrase, lost = ['conditionalFormats']) => findings.push({ phrase, lost });
    if (written.length < rules.length) note('conditional-format rule(s) with unsupported type or values');
    if (written.length) note('conditional formatting uses a LibreOffice-compatible extension (other ODS editors may differ)', []);
    if (written.some((rule) => { const spec = supportedVisualConditional(rule); return spec && spec.lossy; })) {
      note('some visual conditional-format options cannot be preserved exactly (such as gradient, border or reverse order)');
    }
    if (rules.some((rule) => isObject(rule) && rule.stopIfTrue === true)) note('conditional-format stop-if-true behavior');
    return findings;
  }

  parts.conditional = Object.freeze({
    VISUAL_CF_DEFAULTS, supportedVisualConditional, createConditionalStyles, conditionalFormatsXml, conditionalFindings,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
