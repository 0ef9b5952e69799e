// The visuals of conditional formats: colour scales, data bars and icon sets,
// computed from a rule's settings and statistics and painted into a cell.
// Colours come from workbook files, so only "#rrggbb" texts are used.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const HEX_COLOR = /^#[0-9a-f]{6}$/i;
  const colorOr = (value, fallback) => (typeof value === 'string' && HEX_COLOR.test(value) ? value.toLowerCase() : fallback);
  const clamp = (value, low, high) => Math.min(high, Math.max(low, value));

  const ICON_PRESETS = Object.freeze({
    arrows: { name: '3Arrows', glyphs: ['▼', '▶', '▲'] },
    circles: { name: '3TrafficLights1', glyphs: ['●', '●', '●'] },
    flags: { name: '3Flags', glyphs: ['⚑', '⚑', '⚑'] },
    symbols: { name: '3Symbols', glyphs: ['✕', '!', '✓'] },
    arrows4: { name: '4Arrows', glyphs: ['↓', '↘', '↗', '↑'] },
    circles4: { name: '4TrafficLights', glyphs: ['●', '●', '●', '●'] },
    arrows5: { name: '5Arrows', glyphs: ['↓', '↘', '→', '↗', '↑'] },
    ratings5: { name: '5Rating', glyphs: ['▁', '▃', '▄', '▆', '█'] },
  });
  const ICON_COLORS = Object.freeze({
    3: ['#c84b52', '#d49b17', '#2f9b62'],
    4: ['#c84b52', '#d48731', '#c4a32a', '#2f9b62'],
    5: ['#c84b52', '#d48731', '#c9a828', '#74a950', '#2f9b62'],
  });
  const presetOf = (key) => (Object.prototype.hasOwnProperty.call(ICON_PRESETS, key) ? key : 'arrows');

  const DATA_BAR = Object.freeze({ barColor: '#63c796', axisColor: '#000000', minLength: 10, maxLength: 90 });
  const COLOR_SCALE = Object.freeze({ minColor: '#f8696b', midColor: '#ffeb84', maxColor: '#63be7b' });
  const MIDPOINT_LIMITS = [0.05, 0.95];

  function ratioOf(value, stats) {
    if (stats.max === stats.min) return 1;
    return clamp((value - stats.min) / (stats.max - stats.min), 0, 1);
  }

  function mixColors(from, to, amount) {
    const channel = (color, index) => parseInt(color.slice(1 + index * 2, 3 + index * 2), 16);
    let text = '#';
    for (let index = 0; index < 3; index += 1) {
      const mixed = Math.round(channel(from, index) + (channel(to, index) - channel(from, index)) * amount);
      text += mixed.toString(16).padStart(2, '0');
    }
    return text;
  }

  function colorScaleVisual(settings, value, stats) {
    const min = colorOr(settings.minColor, COLOR_SCALE.minColor);
    const mid = colorOr(settings.midColor, COLOR_SCALE.midColor);
    const max = colorOr(settings.maxColor, COLOR_SCALE.maxColor);
    const ratio = ratioOf(value, stats);
    const midpoint = stats.max === stats.min ? 0.5 : clamp(ratioOf(stats.median, stats), ...MIDPOINT_LIMITS);
    const color = ratio <= midpoint ? mixColors(min, mid, ratio / midpoint) : mixColors(mid, max, (ratio - midpoint) / (1 - midpoint));
    return { type: 'colorScale', color };
  }

  function zeroPoint(stats) {
    if (stats.max === stats.min) return stats.max < 0 ? 1 : 0;
    return clamp((0 - stats.min) / (stats.max - stats.min), 0, 1);
  }

  function lengthPercent(value, fallback) {
    const number = Number(value);
    return Number.isFinite(number) ? number : fallback;
  }

  function dataBarVisual(settings, value, stats) {
    const barColor = colorOr(settings.barColor, DATA_BAR.barColor);
    const minLength = clamp(lengthPercent(settings.minLength, DATA_BAR.minLength) / 100, 0, 1);
    const maxLength = clamp(lengthPercent(settings.maxLength, DATA_BAR.maxLength) / 100, minLength, 1);
    return {
      type: 'dataBar',
      color: value < 0 ? colorOr(settings.negativeColor, barColor) : barColor,
      ratio: ratioOf(value, stats),
      zero: zeroPoint(stats),
      showValue: settings.showValue !== false,
      gradient: settings.gradient !== false,
      border: settings.border === true,
      borderColor: colorOr(settings.borderColor, barColor),
      axisColor: colorOr(settings.axisColor, DATA_BAR.axisColor),
      rightToLeft: settings.direction === 'rightToLeft',
      minLength,
      maxLength,
    };
  }

  // Linear interpolation in the sorted list at a percentile.
  function percentileOf(numbers, percent) {
    if (!numbers.length) return 0;
    const position = (numbers.length - 1) * clamp(percent, 0, 100) / 100;
    const low = Math.floor(position);
    const high = Math.min(numbers.length - 1, low + 1);
    return numbers[low] + (numbers[high] - numbers[low]) * (position - low);
  }

  function iconThreshold(entry, index, count, stats) {
    const fallback = stats.min + (stats.max - stats.min) * index / count;
    if (!entry || typeof entry !== 'object') return fallback;
    const value = Number(entry.value);
    const type = entry.type === undefined || entry.type === null || entry.type === '' ? 'percent' : entry.type;
    switch (type) {
      case 'num':
        return Number.isFinite(value) ? value : fallback;
      case 'percent':
        return Number.isFinite(value) ? stats.min + (stats.max - stats.min) * clamp(value, 0, 100) / 100 : fallback;
      case 'percentile':
        return Number.isFinite(value) ? percentileOf(stats.numbers, value) : fallback;
      case 'min':
      case 'autoMin':
        return stats.min;
      case 'max':
      case 'autoMax':
        return stats.max;
      default:
        return fallback;
    }
  }

  function iconSetVisual(settings, value, stats) {
    const preset = presetOf(settings.iconSet);
    const count = ICON_PRESETS[preset].glyphs.length;
    const thresholds = Array.isArray(settings.thresholds) ? settings.thresholds : [];
    let band = 0;
    for (let index = 1; index < count; index += 1) {
      if (value >= iconThreshold(thresholds[index], index, count, stats)) band = index;
    }
    if (settings.reverse === true) band = count - 1 - band;
    return { type: 'iconSet', preset, band, count, showIconOnly: settings.showIconOnly === true };
  }

  function conditionalVisualForRule(rule, value, stats) {
    const settings = rule.visual && typeof rule.visual === 'object' ? rule.visual : {};
    if (rule.type === 'colorScale') return colorScaleVisual(settings, value, stats);
    if (rule.type === 'dataBar') return dataBarVisual(settings, value, stats);
    if (rule.type === 'iconSet') return iconSetVisual(settings, value, stats);
    return null;
  }

  function conditionalIconDisplay(visual) {
    const preset = ICON_PRESETS[presetOf(visual && visual.preset)];
    const count = preset.glyphs.length;
    const band = clamp(Math.trunc(Number(visual && visual.band)) || 0, 0, count - 1);
    return { glyph: preset.glyphs[band], color: ICON_COLORS[count][band], count };
  }

  function conditionalIconPreview(key) {
    const preset = ICON_PRESETS[presetOf(key)];
    return preset.glyphs.map((glyph, band) => ({ glyph, color: ICON_COLORS[preset.glyphs.length][band] }));
  }

  // Painting, into a cell rectangle {x, y, width, height} in canvas pixels.
  const ICON_FONT_FAMILY = 'Inter, Segoe UI, Arial, sans-serif';
  const ICON_LEFT = 4;

  function paintDataBar(ctx, visual, rect) {
    const left = rect.x + 2;
    const width = rect.width - 4;
    const top = rect.y + 3;
    const height = rect.height - 6;
    if (width <= 0 || height <= 0) return;
    const zero = visual.rightToLeft ? 1 - visual.zero : visual.zero;
    const ratio = visual.rightToLeft ? 1 - visual.ratio : visual.ratio;
    const raw = Math.abs(ratio - zero) * width;
    if (raw > 0) {
      const length = Math.max(1, width * (visual.minLength + (visual.maxLength - visual.minLength) * raw / width));
      const start = left + width * zero;
      const x = ratio >= zero ? start : start - length;
      ctx.save();
      ctx.globalAlpha = visual.gradient ? 0.58 : 0.72;
      ctx.fillStyle = visual.color;
      ctx.fillRect(x, top, length, height);
      if (visual.border) {
        ctx.globalAlpha = 0.9;
        ctx.strokeStyle = visual.borderColor;
        ctx.lineWidth = 1;
        ctx.strokeRect(Math.round(x) + 0.5, Math.round(top) + 0.5, Math.max(1, Math.round(length) - 1), Math.max(1, Math.round(height) - 1));
      }
      ctx.restore();
    }
    if (visual.zero > 0 && visual.zero < 1) {
      const axis = Math.round(left + width * zero) + 0.5;
      ctx.save();
      ctx.strokeStyle = visual.axisColor;
      ctx.lineWidth = 1;
      ctx.beginPath();
      ctx.moveTo(axis, top);
      ctx.lineTo(axis, top + height);
      ctx.stroke();
      ctx.restore();
    }
  }

  // The fill of a colour scale or the bar of a data bar, under the cell's text.
  function paintConditionalBackground(ctx, visual, rect) {
    if (!visual) return;
    if (visual.type === 'colorScale') {
      ctx.fillStyle = visual.color;
      ctx.fillRect(rect.x + 1, rect.y + 1, Math.max(0, rect.width - 2), Math.max(0, rect.height - 2));
    } else if (visual.type === 'dataBar') {
      paintDataBar(ctx, visual, rect);
    }
  }

  function paintConditionalIcon(ctx, visual, rect) {
    if (!visual || visual.type !== 'iconSet') return;
    const icon = conditionalIconDisplay(visual);
    const size = Math.max(10, Math.min(14, 0.55 * rect.height));
    ctx.save();
    ctx.font = `600 ${size}px ${ICON_FONT_FAMILY}`;
    ctx.fillStyle = icon.color;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'middle';
    ctx.fillText(icon.glyph, rect.x + ICON_LEFT, rect.y + rect.height / 2);
    ctx.restore();
  }

  // Whether the visual hides the cell's text.
  const visualHidesText = (visual) =>
    Boolean(visual) && ((visual.type === 'iconSet' && visual.showIconOnly) || (visual.type === 'dataBar' && !visual.showValue));

  parts.push(function installConditionalVisuals(app) {
    const state = app.state;
    app.CONDITIONAL_ICON_PRESETS = ICON_PRESETS;
    app.conditionalVisualForRule = conditionalVisualForRule;
    app.conditionalIconDisplay = conditionalIconDisplay;
    app.conditionalIconPreview = conditionalIconPreview;
    app.paintConditionalBackground = paintConditionalBackground;
    app.paintConditionalIcon = paintConditionalIcon;
    app.visualHidesText = visualHidesText;

    app.defineSmokeMembers({
      conditionalIconPresets: () =>
        app.smokeCopy(Object.keys(ICON_PRESETS).map((key) => ({ key, name: ICON_PRESETS[key].name, icons: conditionalIconPreview(key) }))),
      conditionalIconAt(row, col) {
        const sheet = state.workbook.activeSheet();
        const { visual } = app.conditionalEffectsForCell(sheet, app.smokeIndex(row), app.smokeIndex(col));
        return visual && visual.type === 'iconSet' ? app.smokeCopy(conditionalIconDisplay(visual)) : null;
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
