// UI runtime part: the colour picker controller (one picker open at a time)
// and the suite's canonical profile of it.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { nextFrame, windowOf, afterEvent, focusIfConnected } = parts.dom;

  const FALLBACK_COLOR = '#f59e0b';
  const EDGE = 8;
  const GAP = 5;
  const HEX6 = /^#[0-9a-f]{6}$/i;
  const OPEN_PICKERS = '.vemra-ui-color-picker, .color-picker-shell';

  const FILL_MODE_KINDS = Object.freeze([
    { kind: 'gradient', command: 'gradientCommand', enabled: 'gradientEnabled', key: 'gradient', fallback: 'Gradient' },
    { kind: 'picture', command: 'pictureCommand', enabled: 'pictureEnabled', key: 'picture', fallback: 'Picture' },
    { kind: 'remove-picture', command: 'removePictureCommand', enabled: 'removePictureEnabled', key: 'removePicture', fallback: 'Remove picture' },
  ]);

  // A stored colour list: "#rrggbb" entries only, each once, newest first, cut to the limit.
  function cleanColorList(list, limit) {
    const result = [];
    for (const entry of Array.isArray(list) ? list : []) {
      if (typeof entry !== 'string' || !HEX6.test(entry)) continue;
      const color = entry.toLowerCase();
      if (!result.includes(color)) result.push(color);
    }
    return result.slice(0, Math.max(0, limit));
  }

  const colorModel = () => root.VemraColors;

  function defaultTranslate(key, fallback) {
    const catalog = root.VemraSuitexI18n;
    const text = catalog && catalog.has(key) ? catalog.t(key) : '';
    return text || fallback;
  }

  function fillModeActionsOf(input, translate) {
    const actions = [];
    for (const entry of FILL_MODE_KINDS) {
      const command = input.dataset[entry.command];
      if (!command) continue;
      actions.push({ kind: entry.kind, command, label: translate(entry.key, entry.fallback), enabled: input.dataset[entry.enabled] !== '0' });
    }
    return actions;
  }

  function createColorPickerController(options = {}) {
    const translate = typeof options.translate === 'function' ? options.translate : defaultTranslate;
    const defaultColor = colorModel().normalizeHex(options.defaultColor, null) || FALLBACK_COLOR;
    const recentLimit = Math.max(0, Number(options.recentLimit) || 10);
    const userLimit = Math.max(0, Number(options.userLimit) || 0);
    const hexMaxLength = Math.max(7, Number(options.hexMaxLength) || 7);
    const liveAdvanced = Boolean(options.liveAdvanced);
    let recent = cleanColorList(options.recentColors, recentLimit);
    let user = cleanColorList(options.userColors, userLimit);
    let current = null;

    const proxies = parts.colorProxies;
    const validHexColor = (value) => colorModel().normalizeHex(value, null);
    const hsvToHex = (h, s, v) => colorModel().hsv01ToHex(h, s, v);
    const hexToHsv = (value) => colorModel().hexToHsv01(value, defaultColor);
    const value = (input) => proxies.inputColor(input, defaultColor);

    function remember(list, color, limit) {
      const hex = validHexColor(color);
      if (!hex || limit === 0) return list;
      return [hex, ...list.filter((entry) => entry !== hex)].slice(0, limit);
    }
    function rememberRecent(color) {
      recent = remember(recent, color, recentLimit);
      if (typeof options.onRecentChange === 'function') options.onRecentChange(recent.slice());
      return recent.slice();
    }
    function rememberUser(color) {
      user = remember(user, color, userLimit);
      if (typeof options.onUserChange === 'function') options.onUserChange(user.slice());
      return user.slice();
    }

    function sync(input) {
      if (input) proxies.syncColorProxy(input);
    }

    function fire(input, type) {
      input.dispatchEvent(new (windowOf(input).Event)(type, { bubbles: true }));
    }

    function setValue(input, color) {
      if (color === proxies.TRANSPARENT) {
        proxies.markTransparent(input, true);
      } else {
        const hex = validHexColor(color);
        if (!hex) return false;
        proxies.markTransparent(input, false);
        input.value = hex;
      }
      sync(input);
      return true;
    }

    function applyColor(input, color, final) {
      const hex = validHexColor(color);
      if (!hex || !setValue(input, hex)) return false;
      fire(input, 'input');
      if (final) {
        fire(input, 'change');
        rememberRecent(hex);
        if (options.rememberCustom) rememberUser(hex);
      }
      return hex;
    }

    function content(input) {
      const allowTransparent = typeof options.allowTransparent === 'function' ? options.allowTransparent(input) : input.dataset.allowTransparent === '1';
      const noneLabel = typeof options.noneLabel === 'function' ? options.noneLabel(input) : '';
      const extra = typeof options.fillModeActions === 'function' ? options.fillModeActions(input) : [];
      const label = input.getAttribute('aria-label') || input.title || translate('colorValue', 'Color');
      return {
        label,
        allowTransparent,
        noneLabel,
        automaticColor: options.automaticColor,
        modalOwned: Boolean(input.closest('.vemra-ui-dialog-layer, .modal, [aria-modal="true"]')),
        eyedropper: false,
        standard: colorModel().STANDARD.slice(),
        themeColumns: options.themeColumns || colorModel().themeColumns(options.accent || defaultColor),
        userColors: user.slice(),
        recentColors: recent.slice(),
        fillModeActions: Array.isArray(extra) ? extra : [],
        hexMaxLength,
        text: {
          transparent: options.transparentLabel || translate('transparent', 'Transparent'),
          standardColors: translate('standardColors', 'Standard Colors'),
          themeColors: translate('themeColors', 'Theme Colors'),
          userColors: translate('userColors', 'User-defined colours'),
          lastUsedColors: translate('lastUsedColors', 'Last used Colors'),
          moreColors: translate('moreColors', 'More Colors…'),
          colorSpectrum: translate('colorSpectrum', 'Color spectrum'),
          hue: translate('hue', 'Hue'),
          enterHexColor: translate('enterHexColor', 'Enter HEX color'),
        },
      };
    }

    function reposition() {
      if (!current) return;
      const { node, anchor } = current;
      const win = windowOf(node);
      parts.floating.positionFloating(node, anchor, { gap: GAP, margin: EDGE });
      const rect = node.getBoundingClientRect();
      const at = anchor.getBoundingClientRect();
      if (rect.right > win.innerWidth - EDGE) node.style.left = `${Math.max(EDGE, win.innerWidth - EDGE - rect.width)}px`;
      if (rect.bottom > win.innerHeight - EDGE) node.style.top = `${Math.max(EDGE, at.top - rect.height - GAP)}px`;
    }

    function close(restoreFocus = false) {
      if (!current) return;
      const open = current;
      current = null;
      open.cleanUp();
      parts.floating.closeFloating(open.node, { remove: true, restoreFocus: false });
      if (restoreFocus) afterEvent(() => focusIfConnected(open.anchor));
    }

    function open(input, anchor) {
      if (!input || input.disabled) return false;
      close(false);
      const doc = input.ownerDocument;
      const win = windowOf(input);
      const menu = parts.colorPickerMenu.buildColorMenu(doc, content(input));
      const { node, field, hue, spectrum, marker, preview, advanced, more } = menu;
      const start = value(input);
      let hsv = hexToHsv(start === proxies.TRANSPARENT ? defaultColor : start);

      function showColor(hex, rewriteField) {
        preview.style.backgroundColor = hex;
        spectrum.style.backgroundColor = hsvToHex(hsv.h, 1, 1);
        marker.style.left = `${hsv.s * 100}%`;
        marker.style.top = `${(1 - hsv.v) * 100}%`;
        hue.value = String(Math.round(hsv.h) % 360);
        if (rewriteField) field.value = hex;
        field.removeAttribute('aria-invalid');
      }
      field.value = start === proxies.TRANSPARENT ? content(input).text.transparent : start;
      showColor(start === proxies.TRANSPARENT ? defaultColor : start, false);

      function applyFromHsv(final) {
        const hex = hsvToHex(hsv.h, hsv.s, hsv.v);
        showColor(hex, true);
        if (final || liveAdvanced) applyColor(input, hex, final);
      }

      function choose(hex) {
        applyColor(input, hex, true);
        close(true);
      }

      node.addEventListener('click', (event) => {
        const swatch = event.target.closest('[data-color]');
        if (swatch) {
          choose(swatch.dataset.color);
          return;
        }
        const action = event.target.closest('[data-color-action]');
        if (!action || action.disabled) return;
        const kind = action.dataset.colorAction;
        if (kind === 'transparent') {
          setValue(input, proxies.TRANSPARENT);
          fire(input, 'input');
          fire(input, 'change');
          close(true);
        } else if (kind === 'none') {
          input.dispatchEvent(new win.CustomEvent('vemra:color-none', { bubbles: true }));
          close(true);
        } else if (kind === 'extra') {
          input.dispatchEvent(new win.CustomEvent('vemra:color-extra', { bubbles: true, detail: { kind: action.dataset.kind, command: action.dataset.command } }));
          close(true);
        } else if (kind === 'more') {
          const opening = advanced.classList.contains('hidden');
          advanced.classList.toggle('hidden', !opening);
          more.setAttribute('aria-expanded', String(opening));
          reposition();
          if (opening) field.focus();
        }
      });

      let dragging = false;
      function spectrumPoint(event) {
        const rect = spectrum.getBoundingClientRect();
        const clamp01 = (number) => Math.min(1, Math.max(0, number));
        hsv = { h: hsv.h, s: clamp01((event.clientX - rect.left) / (rect.width || 1)), v: 1 - clamp01((event.clientY - rect.top) / (rect.height || 1)) };
      }
      spectrum.addEventListener('pointerdown', (event) => {
        dragging = true;
        if (spectrum.setPointerCapture) spectrum.setPointerCapture(event.pointerId);
        spectrumPoint(event);
        applyFromHsv(false);
        event.preventDefault();
      });
      spectrum.addEventListener('pointermove', (event) => {
        if (!dragging) return;
        spectrumPoint(event);
        applyFromHsv(false);
      });
      spectrum.addEventListener('pointerup', (event) => {
        if (!dragging) return;
        dragging = false;
        spectrumPoint(event);
        applyFromHsv(true);
      });
      hue.addEventListener('input', () => {
        hsv = { ...hsv, h: Number(hue.value) || 0 };
        applyFromHsv(false);
      });
      hue.addEventListener('change', () => {
        hsv = { ...hsv, h: Number(hue.value) || 0 };
        applyFromHsv(true);
      });

      field.addEventListener('input', () => {
        const hex = validHexColor(field.value);
        if (!hex) {
          field.setAttribute('aria-invalid', 'true');
          return;
        }
        hsv = hexToHsv(hex);
        showColor(hex, false);
        if (liveAdvanced) applyColor(input, hex, false);
      });
      const applyField = () => {
        if (!current || current.node !== node) return;
        const hex = validHexColor(field.value);
        if (!hex) {
          field.setAttribute('aria-invalid', 'true');
          return;
        }
        choose(hex);
      };
      field.addEventListener('change', applyField);
      // Keys typed here belong to the field, not to the page's shortcuts.
      field.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          applyField();
        }
        if (event.key !== 'Escape') event.stopPropagation();
      });

      node.addEventListener('keydown', (event) => {
        if (event.key !== 'Escape') return;
        event.preventDefault();
        event.stopPropagation();
        close(true);
      });
      for (const { grid, columns } of menu.grids) parts.menus.bindGridGallery(grid, { selector: 'button', columns, onEscape: () => close(true) });

      function onOutsidePress(event) {
        if (!event.target.closest || !event.target.closest(OPEN_PICKERS)) close(false);
      }
      const onResize = () => reposition();
      doc.addEventListener('pointerdown', onOutsidePress, true);
      win.addEventListener('resize', onResize);
      node.addEventListener('vemra-ui-floating-dismiss', () => {
        if (current && current.node === node) {
          current.cleanUp();
          current = null;
        }
      });

      doc.body.appendChild(node);
      node.classList.add('vemra-ui-floating');
      current = {
        input,
        node,
        anchor: anchor || input,
        cleanUp() {
          doc.removeEventListener('pointerdown', onOutsidePress, true);
          win.removeEventListener('resize', onResize);
        },
      };
      reposition();
      nextFrame(reposition);
      node.setAttribute('aria-hidden', 'false');
      const first = node.querySelector('[data-color-action], [data-color]');
      if (first) afterEvent(() => focusIfConnected(first));
      return true;
    }

    return {
      open,
      close: () => close(false),
      reposition,
      sync,
      get node() {
        return current ? current.node : null;
      },
      get isOpen() {
        return current !== null;
      },
      value,
      setValue,
      validHexColor,
      hsvToHex,
      hexToHsv,
      rememberRecent,
      rememberUser,
      menuHtml(input) {
        return parts.colorPickerMenu.buildColorMenu(input.ownerDocument, content(input)).node.outerHTML;
      },
    };
  }

  function createOfficeColorPickerController(options = {}) {
    const translate = typeof options.translate === 'function' ? options.translate : defaultTranslate;
    return createColorPickerController({
      recentLimit: 10,
      userLimit: 30,
      hexMaxLength: 11,
      liveAdvanced: true,
      rememberCustom: true,
      transparentLabel: translate('transparent', 'Transparent'),
      ...options,
      translate,
      // The host's actions replace those of the same kind from the input's data.
      fillModeActions(input) {
        const own = fillModeActionsOf(input, translate);
        const added = typeof options.fillModeActions === 'function' ? options.fillModeActions(input) || [] : [];
        const kinds = new Set(added.map((action) => action.kind));
        return own.filter((action) => !kinds.has(action.kind)).concat(added);
      },
    });
  }

  parts.colorPicker = Object.freeze({ createColorPickerController, createOfficeColorPickerController, cleanColorList });
})(typeof globalThis !== 'undefined' ? globalThis : this);
