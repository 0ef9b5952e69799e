// The shared UI runtime: floating nodes, context menus, pop-overs, option
// lists and grid galleries, dialogs and the keyboard around modal ones, the
// side panel, the object toolbar, and the gradient model and editor, the
// object-formatting controls, the font, symbol and colour pickers, and the
// ribbon (tables, tab list, contextual tabs, live fields, hydration of the
// page). Composes the part files under vemra-ui/ (loaded before this file by
// the page, required here in Node).
(function (root, factory) {
  'use strict';
  const PARTS = [
    'text-search', 'window-title', 'dom', 'floating', 'menus', 'dialog', 'modal-focus', 'properties-dialog', 'protection-password',
    'side-panel', 'object-toolbar', 'gradient', 'gradient-presets', 'gradient-editor', 'object-formatting', 'font-picker', 'symbol-picker', 'color-proxies', 'color-picker-menu', 'color-picker',
    'ribbon-tables', 'ribbon-tabs', 'ribbon-inputs', 'ribbon-hydrate',
  ];
  if (typeof module === 'object' && module.exports && !(root.VemraUIParts && root.VemraUIParts.ribbonHydrate)) {
    for (const part of PARTS) require(`./vemra-ui/${part}.js`);
  }
  const api = factory(root);
  root.VemraUI = api;
  root.VemraUIParts.ribbonHydrate.bootWhenParsed();
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  const parts = root.VemraUIParts;
  const { bindContextMenu, bindOptionList, bindGridGallery } = parts.menus;
  const { createColorPickerController, createOfficeColorPickerController } = parts.colorPicker;

  const { bindRibbonTabs, createContextualRibbonController } = parts.ribbonTabs;
  const { isRibbonLiveControl, bindRibbonLiveInputs, enhanceFontSizeFields } = parts.ribbonInputs;

  return Object.freeze({
    VERSION: '1.49.0',
    ...parts.textSearch,
    ...parts.windowTitle,
    ...parts.markup,
    ...parts.floating,
    bindContextMenu,
    bindOptionList,
    bindGridGallery,
    ...parts.dialog,
    ...parts.modalFocus,
    ...parts.propertiesDialog,
    ...parts.protection,
    ...parts.sidePanel,
    ...parts.objectToolbar,
    gradient: parts.gradient,
    ...parts.gradientEditor,
    ...parts.objectFormatting,
    ...parts.fontPicker,
    ...parts.symbolPicker,
    setupColorPickerProxies: parts.colorProxies.setupColorPickerProxies,
    createColorPickerController,
    createOfficeColorPickerController,
    ...parts.ribbonTables,
    bindRibbonTabs,
    createContextualRibbonController,
    isRibbonLiveControl,
    bindRibbonLiveInputs,
    enhanceFontSizeFields,
    hydrate: parts.ribbonHydrate.hydrate,
  });
});
