// Colours and fonts that reach the canvas. Theme colours are read from the
// page's variables once per theme; colours and font families from workbooks
// are checked first, so a file can never hand the canvas arbitrary text.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DEFAULT_FONT_FAMILY = 'Inter, Segoe UI, Arial, sans-serif';
  const HEX_COLOR = /^#[0-9a-f]{6}$/i;
  const FAMILY_NAME = /^[\p{L}\p{N} _-]{1,64}$/u;
  const GENERIC_FAMILIES = new Set(['serif', 'sans-serif', 'monospace', 'cursive', 'fantasy', 'system-ui']);
  const MAX_FAMILIES = 8;

  const THEME_VARIABLES = Object.freeze({
    panel: '--panel',
    text: '--text',
    muted: '--muted',
    grid: '--grid',
    header: '--header',
    headerActive: '--header-active',
    selection: '--selection',
    selectionFill: '--selection-fill',
    lineStrong: '--line-strong',
  });
  const LIGHT_SHEET = Object.freeze({
    panel: '#ffffff',
    text: '#17202a',
    muted: '#637381',
    grid: '#dce2e8',
    header: '#eff2f5',
    headerActive: '#d7eee8',
    lineStrong: '#aebbc4',
    selection: '#027d6b',
    selectionFill: 'rgba(2,125,107,0.12)',
  });

  // A workbook colour for the canvas: "#rrggbb" or null (painted as none).
  const safeCanvasColor = (value) => (typeof value === 'string' && HEX_COLOR.test(value) ? value : null);

  // A workbook's font family list rebuilt from the names that are plain family
  // names, each quoted, with the default list behind them for unknown fonts.
  function safeFontFamily(value) {
    if (typeof value !== 'string' || !value.trim()) return DEFAULT_FONT_FAMILY;
    const names = [];
    for (const raw of value.split(',').slice(0, MAX_FAMILIES)) {
      const name = raw.trim().replace(/^(["'])(.*)\1$/, '$2').trim();
      if (GENERIC_FAMILIES.has(name.toLowerCase())) names.push(name.toLowerCase());
      else if (FAMILY_NAME.test(name)) names.push(`"${name}"`);
    }
    return names.length ? `${names.join(', ')}, ${DEFAULT_FONT_FAMILY}` : DEFAULT_FONT_FAMILY;
  }

  const DARK_TEXT = '#17202a';
  const LIGHT_TEXT = '#ffffff';
  const MIN_CONTRAST = 3;

  // Relative luminance of a "#rrggbb" colour.
  function luminance(color) {
    const channel = (index) => {
      const value = parseInt(color.slice(1 + index * 2, 3 + index * 2), 16) / 255;
      return value <= 0.03928 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
    };
    return 0.2126 * channel(0) + 0.7152 * channel(1) + 0.0722 * channel(2);
  }

  const contrast = (a, b) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);

  // The automatic text colour over a cell's own background: the theme's text
  // colour while it stays readable there, else dark or light text, whichever reads better.
  function automaticTextColor(background, themeText) {
    if (!safeCanvasColor(background)) return themeText;
    const under = luminance(background);
    if (safeCanvasColor(themeText) && contrast(under, luminance(themeText)) >= MIN_CONTRAST) return themeText;
    return contrast(under, luminance(DARK_TEXT)) >= contrast(under, luminance(LIGHT_TEXT)) ? DARK_TEXT : LIGHT_TEXT;
  }

  parts.push(function installCanvasColors(app) {
    const state = app.state;
    let cached = null;

    const isDarkTheme = () => app.document.documentElement.getAttribute('data-theme') === 'dark';
    const usesLightSheet = () => isDarkTheme() && state.lightSheetInDarkMode === true;

    app.sheetIsDark = () => isDarkTheme() && !usesLightSheet();
    app.safeCanvasColor = safeCanvasColor;
    app.safeFontFamily = safeFontFamily;
    app.automaticTextColor = automaticTextColor;
    app.DEFAULT_FONT_FAMILY = DEFAULT_FONT_FAMILY;

    // A theme colour as the canvas reads it: resolved by the style engine, then
    // passed through a canvas so that every notation ends as one the canvas knows.
    function resolveVariables() {
      const probe = app.document.createElement('span');
      probe.style.display = 'none';
      app.document.body.appendChild(probe);
      const scratch = app.document.createElement('canvas').getContext('2d');
      const colors = {};
      for (const [name, variable] of Object.entries(THEME_VARIABLES)) {
        probe.style.color = `var(${variable})`;
        const computed = app.root.getComputedStyle(probe).color;
        scratch.fillStyle = '#010203';
        scratch.fillStyle = computed;
        colors[name] = scratch.fillStyle === '#010203' ? LIGHT_SHEET[name] : scratch.fillStyle;
      }
      probe.remove();
      return colors;
    }

    app.canvasColors = function () {
      const key = `${app.document.documentElement.getAttribute('data-theme') || 'light'}|${usesLightSheet()}`;
      if (!cached || cached.key !== key) cached = { key, colors: Object.freeze(usesLightSheet() ? { ...LIGHT_SHEET } : resolveVariables()) };
      return cached.colors;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
