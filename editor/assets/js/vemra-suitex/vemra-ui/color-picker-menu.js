// UI runtime part: the colour picker's pop-over: actions, swatch grids and
// the hidden advanced area (spectrum, hue, preview, hexadecimal field).
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { element, uniqueId } = parts.dom;

  const GRID_COLUMNS = 10;
  const HUE_MAX = 359;

  function separator(doc) {
    return element(doc, 'div', { className: 'menu-separator', attributes: { role: 'separator' } });
  }

  function actionButton(doc, action, text, extra = {}) {
    return element(doc, 'button', { className: 'vemra-ui-color-action', text, attributes: { type: 'button', 'data-color-action': action, ...extra } });
  }

  function swatchGrid(doc, heading, colors, kind) {
    const section = element(doc, 'div', { className: 'vemra-ui-color-section' });
    const headingId = uniqueId('vemra-ui-color-heading');
    section.appendChild(element(doc, 'div', { className: 'vemra-ui-color-heading', text: heading, attributes: { id: headingId } }));
    const grid = element(doc, 'div', { className: `vemra-ui-color-grid vemra-ui-color-grid-${kind}`, attributes: { 'aria-labelledby': headingId } });
    for (const color of colors) {
      const swatch = element(doc, 'button', { className: 'vemra-ui-swatch', attributes: { type: 'button', title: color, 'aria-label': color, 'data-color': color } });
      swatch.style.backgroundColor = color;
      grid.appendChild(swatch);
    }
    section.appendChild(grid);
    return { section, grid };
  }

  // The theme columns laid out row by row, so that a row is one shade.
  function themeRows(columns) {
    const colors = [];
    const shades = Math.max(0, ...columns.map((column) => column.length));
    for (let shade = 0; shade < shades; shade += 1) for (const column of columns) if (column[shade]) colors.push(column[shade]);
    return colors;
  }

  // `content` carries what the picker shows for this input: labels, colour lists, actions.
  function buildColorMenu(doc, content) {
    const text = content.text;
    const node = element(doc, 'div', { className: 'vemra-ui-color-picker', attributes: { role: 'dialog', 'aria-label': content.label } });
    if (content.modalOwned) node.classList.add('vemra-ui-modal-owned');
    if (!content.eyedropper) node.classList.add('vemra-ui-no-eyedropper');
    const grids = [];

    if (content.allowTransparent) {
      const button = actionButton(doc, 'transparent', '');
      button.append(element(doc, 'span', { className: 'vemra-ui-color-chip is-transparent', attributes: { 'aria-hidden': 'true' } }), element(doc, 'span', { text: text.transparent }));
      node.append(button, separator(doc));
    }
    if (content.noneLabel) {
      const button = actionButton(doc, 'none', '');
      const chip = element(doc, 'span', { className: 'vemra-ui-color-chip', attributes: { 'aria-hidden': 'true' } });
      chip.style.backgroundColor = content.automaticColor || '#000000';
      button.append(chip, element(doc, 'span', { text: content.noneLabel }));
      node.append(button, separator(doc));
    }
    const addGrid = (heading, colors, kind) => {
      if (!colors.length) return;
      const built = swatchGrid(doc, heading, colors, kind);
      node.appendChild(built.section);
      grids.push({ grid: built.grid, columns: kind === 'theme' ? content.themeColumns.length || GRID_COLUMNS : GRID_COLUMNS });
    };
    addGrid(text.standardColors, content.standard, 'standard');
    addGrid(text.themeColors, themeRows(content.themeColumns), 'theme');
    addGrid(text.userColors, content.userColors, 'user');
    addGrid(text.lastUsedColors, content.recentColors, 'recent');
    node.append(separator(doc), actionButton(doc, 'more', text.moreColors, { 'aria-expanded': 'false' }));
    for (const extra of content.fillModeActions) {
      const button = actionButton(doc, 'extra', extra.label, { 'data-kind': extra.kind, 'data-command': extra.command });
      button.disabled = extra.enabled === false;
      node.appendChild(button);
    }

    const advanced = element(doc, 'div', { className: 'vemra-ui-color-advanced hidden' });
    const spectrum = element(doc, 'div', { className: 'vemra-ui-color-spectrum', attributes: { role: 'application', 'aria-label': text.colorSpectrum } });
    const marker = element(doc, 'span', { className: 'vemra-ui-color-spectrum-marker', attributes: { 'aria-hidden': 'true' } });
    spectrum.appendChild(marker);
    const hue = element(doc, 'input', { className: 'vemra-ui-color-hue', attributes: { type: 'range', min: '0', max: String(HUE_MAX), step: '1', 'aria-label': text.hue } });
    const row = element(doc, 'div', { className: 'vemra-ui-color-hex-row' });
    const preview = element(doc, 'span', { className: 'vemra-ui-color-preview', attributes: { 'aria-hidden': 'true' } });
    const field = element(doc, 'input', { className: 'text-field vemra-ui-color-hex', attributes: { type: 'text', spellcheck: 'false', autocomplete: 'off', placeholder: text.enterHexColor, 'aria-label': text.enterHexColor } });
    field.maxLength = content.hexMaxLength;
    row.append(preview, field);
    advanced.append(spectrum, hue, row);
    node.appendChild(advanced);

    return { node, grids, advanced, spectrum, marker, hue, preview, field, more: node.querySelector('[data-color-action="more"]') };
  }

  parts.colorPickerMenu = Object.freeze({ buildColorMenu });
})(typeof globalThis !== 'undefined' ? globalThis : this);
