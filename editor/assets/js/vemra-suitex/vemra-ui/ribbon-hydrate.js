// UI runtime part: hydrating a page or a node added to it (ribbon groups,
// tab lists, ribbon buttons, menus, galleries, dialog cards), and the boot
// that hydrates the document's controls once it has parsed and everything added later.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { bindContextMenu, bindGridGallery } = parts.menus;
  const { canonicalizeRibbonGroups, canonicalizeRibbonCommands, canonicalizeRibbonDropdowns } = parts.ribbonTables;
  const { bindRibbonTabs } = parts.ribbonTabs;
  const { bindRibbonLiveInputs, enhanceFontSizeFields } = parts.ribbonInputs;

  const VERSION = '1.49.0';
  const GROUPS = '.ribbon-group';
  const TAB_LISTS = '[role="tablist"], .ribbon-tabs';
  const RIBBON_BUTTONS = '.ribbon-button';
  const CONTEXT_MENUS = '.context-menu, .object-context-menu';
  const SHAPE_GALLERIES = '.vemra-doc-shape-picker';
  const DIALOG_CARDS = '.modal-card, .dialog-card, [role="dialog"] > .modal-card';
  const GALLERY_COLUMNS = 3;

  function within(scope, selector) {
    const found = Array.from(scope.querySelectorAll(selector));
    if (typeof scope.matches === 'function' && scope.matches(selector)) found.unshift(scope);
    return found;
  }

  function captionOf(group) {
    const caption = group.querySelector('.group-label, .ribbon-group-label');
    return caption ? caption.textContent.trim() : '';
  }

  function hydrateGroups(scope) {
    const accessibility = root.VemraAccessibility;
    for (const group of within(scope, GROUPS)) {
      group.classList.add('vemra-ui-ribbon-group');
      const caption = captionOf(group);
      if (!group.hasAttribute('aria-label') && caption) group.setAttribute('aria-label', caption);
      if (!group.getAttribute('role')) group.setAttribute('role', 'toolbar');
      if (accessibility && typeof accessibility.bindToolbarNavigation === 'function') {
        accessibility.bindToolbarNavigation(group, { orientation: 'horizontal' });
      }
    }
  }

  function hydrateButtons(scope) {
    for (const button of within(scope, RIBBON_BUTTONS)) {
      button.classList.add('vemra-ui-ribbon-command');
      if (button.tagName === 'BUTTON' && !button.hasAttribute('type')) button.type = 'button';
    }
  }

  function hydrateMenus(scope) {
    for (const menu of within(scope, CONTEXT_MENUS)) {
      if (!menu.matches(SHAPE_GALLERIES)) bindContextMenu(menu);
    }
    for (const gallery of within(scope, SHAPE_GALLERIES)) {
      if (gallery.querySelector('button')) bindGridGallery(gallery, { selector: 'button', columns: GALLERY_COLUMNS });
    }
  }

  // Icons not drawn yet (a node built or added after the page's first drawing).
  function drawIcons(scope) {
    const icons = root.VemraIcons;
    if (!icons || typeof icons.hydrate !== 'function') return;
    if (within(scope, '[data-lucide]:not(.lucide-host)').length > 0) icons.hydrate(scope);
  }

  // Everything but the icons.
  function hydrateControls(node) {
    const doc = node.ownerDocument || node;
    if (doc.documentElement) doc.documentElement.setAttribute('data-vemra-ui-version', VERSION);
    hydrateGroups(node);
    for (const list of within(node, TAB_LISTS)) bindRibbonTabs(list);
    hydrateButtons(node);
    hydrateMenus(node);
    canonicalizeRibbonGroups(node);
    canonicalizeRibbonCommands(node);
    canonicalizeRibbonDropdowns(node);
    for (const card of within(node, DIALOG_CARDS)) card.classList.add('vemra-ui-dialog-card');
  }

  function hydrate(scope) {
    const node = scope || root.document;
    if (!node || typeof node.querySelectorAll !== 'function') return;
    drawIcons(node);
    hydrateControls(node);
  }

  // The web view's own context menu never shows; the page's menus still open.
  const blocked = new WeakSet();
  function blockNativeContextMenu(doc) {
    if (blocked.has(doc)) return;
    blocked.add(doc);
    doc.addEventListener('contextmenu', (event) => event.preventDefault(), true);
  }

  function observeAdditions(doc) {
    const Observer = (doc.defaultView || root).MutationObserver;
    if (typeof Observer !== 'function' || !doc.body) return;
    new Observer((records) => {
      for (const record of records) {
        for (const added of record.addedNodes) {
          if (added.nodeType !== 1) continue;
          hydrate(added);
          enhanceFontSizeFields(added);
        }
      }
    }).observe(doc.body, { childList: true, subtree: true });
  }

  // The page draws its own icons as it starts, first those its first frame
  // shows (drawing them all costs a start-up); nodes added later get theirs here.
  function boot(doc) {
    blockNativeContextMenu(doc);
    hydrateControls(doc);
    bindRibbonLiveInputs(doc);
    enhanceFontSizeFields(doc);
    observeAdditions(doc);
  }

  function bootWhenParsed() {
    const doc = root.document;
    if (!doc || typeof doc.addEventListener !== 'function') return;
    if (doc.readyState === 'loading') doc.addEventListener('DOMContentLoaded', () => boot(doc), { once: true });
    else boot(doc);
  }

  parts.ribbonHydrate = Object.freeze({ hydrate, bootWhenParsed });
})(typeof globalThis !== 'undefined' ? globalThis : this);
