// UI runtime part: the ribbon's design metrics, the canonical tables of ribbon
// commands and groups, and the functions that stamp them onto the markup
// (classes and icons only; nothing here dispatches a command).
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});

  const DESIGN_METRICS = Object.freeze({
    ribbon: Object.freeze({
      tabFont: 12,
      buttonFont: 10,
      groupCaptionFont: 10,
      icon: 22,
      primaryIcon: 26,
      smallIcon: 14,
      compactIcon: 15,
      buttonRadius: 5,
      controlRadius: 4,
      controlHeight: 27,
      fontGroupWidth: 300,
      fontFamilyBox: 132,
      fontSizeBox: 56,
      fontCommand: 26,
      dropdownCaret: 10,
      caretGap: 4,
    }),
    dialog: Object.freeze({ width: 480, radius: 9, controlRadius: 5, buttonHeight: 30, aboutWidth: 460, aboutIcon: 88 }),
  });

  // [group or '' for none, [command, icon]...]
  const COMMANDS_BY_GROUP = [
    ['clipboard', ['paste', 'clipboard-paste'], ['cut', 'scissors'], ['copy', 'copy'], ['formatPainter', 'paint-roller']],
    ['history', ['undo', 'undo-2'], ['redo', 'redo-2'], ['history', 'history']],
    ['editing', ['search', 'search'], ['find', 'search'], ['replace', 'arrow-right-left'], ['goTo', 'panel-top'], ['selectAll', 'mouse-pointer-2']],
    ['font',
      ['fontSizeIncrease', 'a-arrow-up'], ['fontSizeDecrease', 'a-arrow-down'], ['changeCase', 'case-sensitive'],
      ['bold', 'bold'], ['italic', 'italic'], ['underline', 'underline'], ['strikethrough', 'strikethrough'],
      ['subscript', 'subscript'], ['superscript', 'superscript'], ['clearFormatting', 'remove-formatting'],
      ['textColor', 'type'], ['highlight', 'highlighter'], ['fillColor', 'paint-bucket'], ['borders', 'square']],
    ['',
      ['alignLeft', 'align-left'], ['alignCenter', 'align-center'], ['alignRight', 'align-right'], ['justify', 'align-justify'],
      ['lineSpacing', 'list-chevrons-up-down'], ['bullets', 'list'], ['numbering', 'list-ordered'],
      ['decreaseIndent', 'list-indent-decrease'], ['increaseIndent', 'list-indent-increase']],
    ['links', ['link', 'link']],
    ['illustrations', ['image', 'image'], ['chart', 'chart-column'], ['shape', 'shapes'], ['connector', 'cable']],
    ['tables', ['table', 'table-2']],
    ['text', ['textFrame', 'square-dashed-text']],
    ['symbols', ['symbol', 'omega'], ['formula', 'sigma']],
    ['image', ['crop', 'crop'], ['replaceImage', 'replace']],
    ['fill', ['shapeStyle', 'brush'], ['fill', 'paint-bucket']],
    ['line', ['lineColor', 'brush']],
    ['objects', ['group', 'group'], ['ungroup', 'ungroup']],
    ['arrange', ['bringFront', 'layers-arrow-up'], ['bringForward', 'layer-arrow-up'], ['sendBackward', 'layer-arrow-down'], ['sendBack', 'layers-arrow-down']],
    ['rotate', ['rotateLeft', 'rotate-ccw'], ['rotateRight', 'rotate-cw']],
    ['transform', ['flipHorizontal', 'flip-horizontal-2'], ['flipVertical', 'flip-vertical-2']],
  ];

  const RIBBON_COMMANDS = Object.freeze(
    Object.fromEntries(
      COMMANDS_BY_GROUP.flatMap(([group, ...commands]) =>
        commands.map(([id, icon]) => [id, Object.freeze(group ? { icon, group } : { icon })]),
      ),
    ),
  );

  // In order: the first group whose alias matches wins.
  const RIBBON_GROUPS = Object.freeze({
    history: Object.freeze(['history']),
    clipboard: Object.freeze(['clipboard', 'edit']),
    font: Object.freeze(['font', 'character']),
    paragraph: Object.freeze(['paragraph']),
    list: Object.freeze(['list']),
    alignment: Object.freeze(['alignment']),
    editing: Object.freeze(['editing']),
    tables: Object.freeze(['tables', 'table']),
    illustrations: Object.freeze(['illustrations', 'media', 'shapes', 'shape', 'content']),
    links: Object.freeze(['links', 'link']),
    text: Object.freeze(['text']),
    symbols: Object.freeze(['symbols', 'symbol']),
    fill: Object.freeze(['fill']),
    line: Object.freeze(['line', 'color']),
    corners: Object.freeze(['corners']),
    arrange: Object.freeze(['arrange']),
    rotate: Object.freeze(['rotate']),
    transform: Object.freeze(['transform']),
    objects: Object.freeze(['objects', 'object']),
    image: Object.freeze(['image', 'picture']),
    size: Object.freeze(['size']),
  });

  const GROUP_SELECTOR = '.ribbon-group, [data-vemra-ribbon-group]';
  const CAPTION_SELECTOR = '.group-label, .ribbon-group-label';
  const ICON_SELECTOR = '[data-lucide]';
  const DROPDOWN_TRIGGERS = [
    '[data-office-menu]',
    '[data-color-menu-trigger]',
    '.file-menu-wrap > button',
    '.shape-fill-menu-wrap > button',
    '.office-menu-trigger',
    '.office-color-menu-trigger',
  ].join(', ');
  const CARET_CLASS = 'vemra-ribbon-caret';

  const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
  const stripped = (text) => String(text || '').toLowerCase().replace(/[^a-z]/g, '');

  function within(scope, selector) {
    if (!scope || typeof scope.querySelectorAll !== 'function') return [];
    const found = Array.from(scope.querySelectorAll(selector));
    if (typeof scope.matches === 'function' && scope.matches(selector)) found.unshift(scope);
    return found;
  }

  function keyForName(name) {
    const wanted = stripped(name);
    if (!wanted) return '';
    for (const [key, aliases] of Object.entries(RIBBON_GROUPS)) {
      if (aliases.some((alias) => stripped(alias) === wanted)) return key;
    }
    return '';
  }

  function canonicalRibbonGroupKey(group) {
    if (!group || typeof group.getAttribute !== 'function') return '';
    const own = group.getAttribute('data-vemra-ribbon-group');
    if (own && hasOwn(RIBBON_GROUPS, own)) return own;
    const caption = group.querySelector(CAPTION_SELECTOR);
    if (!caption) return '';
    return keyForName(caption.getAttribute('data-i18n') || caption.textContent);
  }

  function canonicalizeRibbonGroups(scope) {
    let changed = 0;
    for (const group of within(scope, GROUP_SELECTOR)) {
      const key = canonicalRibbonGroupKey(group);
      if (!key) continue;
      const className = `vemra-ui-ribbon-${key}`;
      if (group.getAttribute('data-vemra-ribbon-group') === key && group.classList.contains(className)) continue;
      group.setAttribute('data-vemra-ribbon-group', key);
      group.classList.add(className);
      changed += 1;
    }
    return changed;
  }

  function canonicalizeRibbonCommands(scope) {
    let changed = 0;
    for (const control of within(scope, '[data-vemra-command]')) {
      const id = control.getAttribute('data-vemra-command');
      if (!hasOwn(RIBBON_COMMANDS, id)) continue;
      control.classList.add(`vemra-ui-command-${id}`);
      const icon = control.querySelector(ICON_SELECTOR);
      if (icon && icon.getAttribute('data-lucide') !== RIBBON_COMMANDS[id].icon) {
        icon.setAttribute('data-lucide', RIBBON_COMMANDS[id].icon);
        changed += 1;
      }
    }
    const icons = root.VemraIcons;
    if (changed > 0 && icons && typeof icons.hydrate === 'function') icons.hydrate(scope);
    return changed;
  }

  function optsOutOfCaret(trigger) {
    return trigger.getAttribute('aria-haspopup') === 'false' || trigger.hasAttribute('data-no-caret') || trigger.dataset.vemraCaret === 'off';
  }

  function menuBeside(trigger) {
    const id = trigger.getAttribute('data-office-menu') || trigger.getAttribute('aria-controls');
    const doc = trigger.ownerDocument;
    if (id && doc.getElementById(id)) return doc.getElementById(id);
    const next = trigger.nextElementSibling;
    return next && !next.matches('button') ? next : null;
  }

  // A trigger marked data-vemra-auto-menu opens the menu beside it itself.
  function bindAutoMenu(trigger) {
    const { openPopover, closePopover } = parts.floating;
    trigger.addEventListener('click', () => {
      const menu = menuBeside(trigger);
      if (!menu) return;
      if (!menu.classList.contains('hidden')) {
        closePopover(menu, { restoreFocus: false });
        return;
      }
      const doc = trigger.ownerDocument;
      for (const open of doc.querySelectorAll('.vemra-ui-popover:not(.hidden), .vemra-ui-floating:not(.hidden)')) {
        closePopover(open, { restoreFocus: false });
      }
      openPopover(menu, { anchor: trigger, placement: 'bottom-start', gap: 5, margin: 8 });
      if (menu.dataset.vemraAutoMenuBound) return;
      menu.dataset.vemraAutoMenuBound = '1';
      menu.addEventListener('click', (event) => {
        const item = event.target.closest('button, [role="menuitem"]');
        if (item && menu.contains(item) && !menu.classList.contains('hidden')) closePopover(menu);
      });
    });
  }

  const autoMenus = new WeakSet();

  function canonicalizeRibbonDropdowns(scope) {
    const doc = scope && (scope.ownerDocument || scope);
    for (const trigger of within(scope, DROPDOWN_TRIGGERS)) {
      if (optsOutOfCaret(trigger)) continue;
      trigger.classList.add('vemra-ui-dropdown-trigger', 'vemra-ui-split-trigger');
      if (!trigger.querySelector(`:scope > .${CARET_CLASS}`)) {
        const caret = doc.createElement('span');
        caret.className = CARET_CLASS;
        caret.setAttribute('aria-hidden', 'true');
        trigger.appendChild(caret);
      }
      if (!trigger.hasAttribute('aria-haspopup')) trigger.setAttribute('aria-haspopup', 'menu');
      if (trigger.hasAttribute('data-vemra-auto-menu') && !autoMenus.has(trigger)) {
        autoMenus.add(trigger);
        bindAutoMenu(trigger);
      }
    }
  }

  parts.ribbonTables = Object.freeze({
    DESIGN_METRICS,
    RIBBON_COMMANDS,
    RIBBON_GROUPS,
    canonicalRibbonGroupKey,
    canonicalizeRibbonGroups,
    canonicalizeRibbonCommands,
    canonicalizeRibbonDropdowns,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
