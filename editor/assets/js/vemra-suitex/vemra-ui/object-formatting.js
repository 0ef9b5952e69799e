// UI runtime part: the shared object-formatting controls (line, corners,
// shadow and effects): their markup, and binding them to the host editor's
// callbacks. Holds no object state of its own.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { escapeHtml } = parts.markup;
  const { openPopover, closePopover } = parts.floating;

  const ATTR = 'data-vemra-object-format';
  const LABELS = Object.freeze({
    lineColor: 'Line color', width: 'Width', style: 'Style', solid: 'Solid', dashed: 'Dashed', dotted: 'Dotted', radius: 'Radius',
    objectShadow: 'Shadow', shadowNone: 'No shadow', shadowSoft: 'Soft', shadowMedium: 'Medium', shadowStrong: 'Strong',
    color: 'Color', angle: 'Angle', distance: 'Distance', blur: 'Blur', opacity: 'Opacity', effects: 'Effects', glow: 'Glow',
    softEdges: 'Soft Edges', reflection: 'Reflection', reflectionTight: 'Tight', reflectionHalf: 'Half', reflectionFull: 'Full', size: 'Size', none: 'None',
  });
  // kind → [caption key, initial value, min, max, step]; colours have no range.
  const FIELDS = Object.freeze({
    'line-color': ['lineColor', '#667085'],
    'line-width': ['width', 1, 0, 40, 0.5],
    'corner-radius': ['radius', 0, 0, 1000, 1],
    'shadow-color': ['color', '#101828'],
    'shadow-angle': ['angle', 90, 0, 359, 1],
    'shadow-distance': ['distance', 6, 0, 100, 1],
    'shadow-blur': ['blur', 12, 0, 100, 1],
    'shadow-opacity': ['opacity', 25, 0, 100, 1],
    'glow-color': ['color', '#5b8def'],
    'glow-radius': ['size', 8, 0, 100, 1],
    'glow-opacity': ['opacity', 38, 0, 100, 1],
    'soft-edges': ['size', 0, 0, 50, 1],
    'reflection-distance': ['distance', 4, 0, 100, 1],
    'reflection-opacity': ['opacity', 24, 0, 100, 1],
    'reflection-blur': ['blur', 1, 0, 40, 1],
    'reflection-size': ['size', 58, 5, 100, 1],
  });
  const SHADOW_PRESETS = Object.freeze([['none', 'shadowNone'], ['soft', 'shadowSoft'], ['medium', 'shadowMedium'], ['strong', 'shadowStrong']]);
  const GLOW_PRESETS = Object.freeze([['none', 'none'], ['soft', 'shadowSoft'], ['medium', 'shadowMedium'], ['strong', 'shadowStrong']]);
  const REFLECTION_PRESETS = Object.freeze([['none', 'none'], ['tight', 'reflectionTight'], ['half', 'reflectionHalf'], ['full', 'reflectionFull']]);
  // State key(s) → kind, for `sync`.
  const SYNC = Object.freeze([
    [['lineColor', 'borderColor'], 'line-color'], [['lineWidth'], 'line-width'], [['lineStyle'], 'line-style'], [['cornerRadius', 'radius'], 'corner-radius'],
    [['shadowColor'], 'shadow-color'], [['shadowAngle'], 'shadow-angle'], [['shadowDistance'], 'shadow-distance'], [['shadowBlur'], 'shadow-blur'], [['shadowOpacity'], 'shadow-opacity'],
    [['glowColor'], 'glow-color'], [['glowRadius'], 'glow-radius'], [['glowOpacity'], 'glow-opacity'], [['softEdges'], 'soft-edges'],
    [['reflectionDistance'], 'reflection-distance'], [['reflectionOpacity'], 'reflection-opacity'], [['reflectionBlur'], 'reflection-blur'], [['reflectionSize'], 'reflection-size'],
  ]);

  // Attributes as markup text, every name and value escaped.
  const attrs = (map) => Object.entries(map || {}).filter(([, value]) => value !== undefined && value !== null && value !== false).map(([name, value]) => ` ${escapeHtml(name)}="${escapeHtml(value === true ? '' : value)}"`).join('');

  function objectFormattingMarkup({ scope = 'object', ids = {}, labels = {}, controlAttrs = {}, iconHtml, presetAttrs = {}, effectPresetAttrs = {} } = {}) {
    const text = (key) => escapeHtml(labels[key] !== undefined ? labels[key] : LABELS[key]);
    const icon = (name) => (typeof iconHtml === 'function' ? iconHtml(name) : `<span data-lucide="${escapeHtml(name)}" aria-hidden="true"></span>`);
    const own = (kind, extra) => attrs({ id: ids[kind], [ATTR]: kind, ...extra, ...(controlAttrs[kind] || {}) });
    const number = (kind, caption) => {
      const [, initial, min, max, step] = FIELDS[kind];
      return `<label class="vemra-object-format-field"><span>${caption || text(FIELDS[kind][0])}</span><input type="number"${own(kind, { value: initial, min, max, step })}></label>`;
    };
    const colour = (kind) => `<label class="vemra-object-format-field"><span>${text(FIELDS[kind][0])}</span><input type="color"${own(kind, { value: FIELDS[kind][1] })}></label>`;
    const presetButtons = (list, attribute, family, extra) =>
      list.map(([value, key]) => `<button type="button" role="menuitem"${attrs({ [attribute]: family ? `${family}:${value}` : value, ...extra })}>${text(key)}</button>`).join('');
    const popup = (section, body) => `<div class="office-popup-menu hidden" role="menu"${attrs({ 'data-vemra-object-popup': `${section}:${scope}` })}>${body}</div>`;
    const big = (section, iconName, caption) => `<button class="ribbon-button" type="button" aria-haspopup="menu"${attrs({ 'data-vemra-object-popup-toggle': `${section}:${scope}` })}>${icon(iconName)}<span class="ribbon-label">${caption}</span></button>`;

    const line =
      `<div class="vemra-object-format-section" data-vemra-object-format-section="line">` +
      `<button class="icon-button" type="button"${attrs({ 'data-vemra-object-color-button': `line-color:${scope}`, title: labels.lineColor || LABELS.lineColor, 'aria-label': labels.lineColor || LABELS.lineColor })}>${icon('brush')}</button>` +
      `<input class="hidden" type="color"${own('line-color', { value: FIELDS['line-color'][1], 'aria-label': labels.lineColor || LABELS.lineColor, 'data-vemra-color-menu': `line-color:${scope}` })}>` +
      number('line-width') +
      `<label class="vemra-object-format-field"><span>${text('style')}</span><select${own('line-style')}>` +
      ['solid', 'dashed', 'dotted'].map((value) => `<option value="${value}">${text(value)}</option>`).join('') +
      `</select></label></div>`;
    const corners = `<div class="vemra-object-format-section" data-vemra-object-format-section="corners">${number('corner-radius')}</div>`;
    const shadow =
      `<div class="vemra-object-format-section" data-vemra-object-format-section="shadow">${big('shadow', 'shadow', text('objectShadow'))}` +
      popup('shadow', `<div class="vemra-object-format-presets">${presetButtons(SHADOW_PRESETS, 'data-vemra-object-format-preset', '', presetAttrs)}</div>` +
        ['shadow-color', 'shadow-angle', 'shadow-distance', 'shadow-blur', 'shadow-opacity'].map((kind) => (kind.endsWith('color') ? colour(kind) : number(kind))).join('')) +
      `</div>`;
    const effects =
      `<div class="vemra-object-format-section" data-vemra-object-format-section="effects">${big('effects', 'wand-sparkles', text('effects'))}` +
      popup('effects',
        `<div class="vemra-object-format-heading">${text('glow')}</div><div class="vemra-object-format-presets">${presetButtons(GLOW_PRESETS, 'data-vemra-effect-preset', 'glow', effectPresetAttrs)}</div>` +
        colour('glow-color') + number('glow-radius') + number('glow-opacity') +
        `<div class="vemra-object-format-heading">${text('softEdges')}</div>${number('soft-edges')}` +
        `<div class="vemra-object-format-heading">${text('reflection')}</div><div class="vemra-object-format-presets">${presetButtons(REFLECTION_PRESETS, 'data-vemra-effect-preset', 'reflection', effectPresetAttrs)}</div>` +
        number('reflection-distance') + number('reflection-opacity') + number('reflection-blur') + number('reflection-size')) +
      `</div>`;
    return Object.freeze({ line, corners, shadow, effects, all: line + corners + shadow + effects });
  }

  function bindObjectFormattingMenu(rootNode, { onChange, onPreset, onEffectPreset, colorPickerSetup, openColorPicker } = {}) {
    const cleanups = [];
    // A pop-up hears its own events, wherever it lives now (in the ribbon or the body).
    const own = (handler) => (event) => {
      const popup = event.target.closest('[data-vemra-object-popup]');
      if (!popup || popup === event.currentTarget) handler(event);
    };
    const listen = (target, type, handler) => {
      const heard = own(handler);
      target.addEventListener(type, heard);
      cleanups.push(() => target.removeEventListener(type, heard));
    };
    // Pop-ups leave the ribbon when opened, so they are found once, here.
    const popups = new Map([...rootNode.querySelectorAll('[data-vemra-object-popup]')].map((node) => [node.getAttribute('data-vemra-object-popup'), node]));
    const scopeOf = (toggle) => toggle.getAttribute('data-vemra-object-popup-toggle');
    const controls = () => [rootNode, ...popups.values()].flatMap((node) => [...node.querySelectorAll(`[${ATTR}]`)]);
    const report = (event) => {
      const control = event.target.closest(`[${ATTR}]`);
      if (control && typeof onChange === 'function') onChange(control.getAttribute(ATTR), control.value, control, event);
    };
    const onClick = (event) => {
      const preset = event.target.closest('[data-vemra-object-format-preset]');
      const effect = event.target.closest('[data-vemra-effect-preset]');
      const toggle = event.target.closest('[data-vemra-object-popup-toggle]');
      const colorButton = event.target.closest('[data-vemra-object-color-button]');
      if (preset && typeof onPreset === 'function') onPreset(preset.getAttribute('data-vemra-object-format-preset'), preset, event);
      if (effect && typeof onEffectPreset === 'function') {
        const [family, value] = effect.getAttribute('data-vemra-effect-preset').split(':');
        onEffectPreset(family, value, effect, event);
      }
      if (toggle) {
        const node = popups.get(scopeOf(toggle));
        if (!node) return;
        if (node.classList.contains('hidden')) openPopover(node, { anchor: toggle, gap: 4 });
        else closePopover(node);
      }
      if (colorButton) {
        const input = rootNode.querySelector(`[data-vemra-color-menu="${colorButton.getAttribute('data-vemra-object-color-button')}"]`);
        if (!input) return;
        if (typeof openColorPicker === 'function') openColorPicker(input, colorButton, event);
        else input.click();
      }
    };
    for (const node of [rootNode, ...popups.values()]) {
      listen(node, 'input', report);
      listen(node, 'change', report);
      listen(node, 'click', onClick);
    }
    if (typeof colorPickerSetup === 'function') colorPickerSetup(rootNode);

    function sync(state = {}) {
      const byKind = new Map(controls().map((control) => [control.getAttribute(ATTR), control]));
      for (const [keys, kind] of SYNC) {
        const key = keys.find((name) => state[name] !== undefined && state[name] !== null);
        const control = byKind.get(kind);
        if (key && control) control.value = String(state[key]);
      }
      const sections = [['shadow', state.canShadow], ['effects', state.canEffects], ['corners', state.canCornerRadius]];
      for (const [name, allowed] of sections) {
        const enabled = allowed !== false;
        const section = rootNode.querySelector(`[data-vemra-object-format-section="${name}"]`);
        const toggle = section && section.querySelector('[data-vemra-object-popup-toggle]');
        const popup = toggle ? popups.get(scopeOf(toggle)) : null;
        for (const node of [section, popup].filter(Boolean)) {
          for (const control of node.querySelectorAll('input, select, button')) control.disabled = !enabled;
        }
      }
    }

    return Object.freeze({
      sync,
      destroy() {
        for (const cleanup of cleanups.splice(0)) cleanup();
      },
    });
  }

  parts.objectFormatting = Object.freeze({ objectFormattingMarkup, bindObjectFormattingMenu });
})(typeof globalThis !== 'undefined' ? globalThis : this);
