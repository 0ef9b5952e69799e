// Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S and Ctrl+P in the desktop host, taken on
// the window before any other key handling so that the web view never acts on them.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const COMMANDS = Object.freeze({ n: 'new', o: 'open', s: 'save', p: 'print' });

  // The file command a key press asks for, or '' when it is no file shortcut.
  function fileShortcutCommand(event) {
    if (!(event.ctrlKey || event.metaKey) || event.altKey || event.isComposing || event.defaultPrevented) return '';
    const command = COMMANDS[String(event.key || '').toLowerCase()] || '';
    if (!event.shiftKey) return command;
    return command === 'save' ? 'saveAs' : '';
  }

  parts.push(function installFileShortcuts(app) {
    const state = app.state;

    app.fileShortcutCommand = fileShortcutCommand;

    function prepareForCommand() {
      if (state.editing) app.optional('finishEdit', true);
      if (state.textFrameEditState) app.optional('finishSheetTextFrameEdit', true);
      app.optional('hideMenus');
      app.focusGrid();
    }

    const RUN = Object.freeze({
      new: () => app.newWorkbook(),
      open: () => app.openWorkbook(),
      save: () => app.saveWorkbook(false),
      saveAs: () => app.saveWorkbook(true),
      print: () => app.optional('showPrintPreview'),
    });

    function onKeydown(event) {
      const command = fileShortcutCommand(event);
      if (!command) return;
      event.preventDefault();
      event.stopPropagation();
      if (event.repeat || app.keyboardOwner(event) === 'dialog') return;
      prepareForCommand();
      RUN[command]();
    }

    app.bindFileShortcuts = function () {
      if (app.host.platform !== 'desktop') return;
      app.root.addEventListener('keydown', onKeydown, true);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
