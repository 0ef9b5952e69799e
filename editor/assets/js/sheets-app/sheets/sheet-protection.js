// Protecting and unprotecting a sheet: the Protection Settings dialog with its
// allowances and password, the password check on unprotecting, and the ribbon
// button that shows the active sheet's state. Waiting steps (hashing, the
// prompt) act only when the sheet and its protection are still as they were.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const ALLOW_FLAGS = Object.freeze([
    ['formatCells', 'Format cells'],
    ['formatRows', 'Format rows'],
    ['formatColumns', 'Format columns'],
    ['insertRows', 'Insert rows'],
    ['insertColumns', 'Insert columns'],
    ['deleteRows', 'Delete rows'],
    ['deleteColumns', 'Delete columns'],
    ['sort', 'Sort'],
    ['filter', 'Use AutoFilter'],
    ['editObjects', 'Edit objects'],
  ]);
  const SMOKE_ACTIONS = new Set([...ALLOW_FLAGS.map(([flag]) => flag), 'editCells']);

  parts.push(function installSheetProtection(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const text = (key, fallback) => app.t(key, fallback);
    const ui = () => app.root.VemraUI;

    // What an answer must still find when it arrives.
    function noteSheet(sheet) {
      return { workbook: state.workbook, sheet, protectedFlag: sheet.protected === true, record: JSON.stringify(sheet.protection) };
    }

    function unchanged(noted) {
      const { workbook, sheet } = noted;
      return state.workbook === workbook && workbook.sheetById(sheet.id) === sheet &&
        (sheet.protected === true) === noted.protectedFlag && JSON.stringify(sheet.protection) === noted.record;
    }

    const sha256Hex = (password) => ui().protectionPasswordHash(password);

    function setProtection(noted, label, change) {
      app.mutateWorkbook(label, () => {
        change(state.workbook.sheetById(noted.sheet.id));
        state.workbook.touch();
      });
      app.updateProtectSheetButton();
      return true;
    }

    app.updateProtectSheetButton = function () {
      const button = byId('protectSheetButton');
      if (!button) return;
      const on = state.workbook.activeSheet().protected === true;
      const key = on ? 'unprotectSheet' : 'protectSheet';
      const label = button.querySelector('.ribbon-label');
      const caption = text(key, on ? 'Unprotect Sheet' : 'Protect Sheet');
      if (label) {
        label.setAttribute('data-i18n', key);
        app.setRibbonCaption(label, caption);
      }
      button.title = caption;
      app.setRibbonPressedState(button, on);
    };

    function checkRow(flag, caption, checked) {
      const row = doc.createElement('label');
      row.className = 'protection-flag';
      const box = doc.createElement('input');
      box.type = 'checkbox';
      box.dataset.allowFlag = flag;
      box.checked = checked;
      const words = doc.createElement('span');
      words.textContent = text(`protectionAllow_${flag}`, caption);
      row.append(box, words);
      return row;
    }

    function openProtectionDialog(sheet) {
      const body = byId('protectionModalBody');
      const modal = byId('protectionModal');
      if (!body || !modal) return false;
      const allow = (sheet.protection && sheet.protection.allow) || {};
      const intro = doc.createElement('div');
      intro.className = 'protection-intro';
      intro.textContent = text('protectionAllowIntro', 'Allow all users of this sheet to:');
      const flags = doc.createElement('div');
      flags.className = 'protection-flags';
      for (const [flag, caption] of ALLOW_FLAGS) flags.appendChild(checkRow(flag, caption, allow[flag] === true));
      const label = doc.createElement('label');
      label.className = 'sheet-dialog-label';
      label.htmlFor = 'protectionPassword';
      label.textContent = text('protectionPasswordLabel', 'Password (optional)');
      const password = doc.createElement('input');
      password.type = 'password';
      password.id = 'protectionPassword';
      password.className = 'text-field';
      password.autocomplete = 'new-password';
      body.replaceChildren(intro, flags, label, password);
      state.protectionEditor = noteSheet(sheet);
      byId('protectionApply').disabled = false;
      modal.classList.remove('hidden');
      setTimeout(() => password.focus(), 0);
      return true;
    }

    app.closeProtectionDialog = function () {
      const modal = byId('protectionModal');
      const password = byId('protectionPassword');
      if (password) password.value = '';
      if (modal) modal.classList.add('hidden');
      state.protectionEditor = null;
    };

    app.applyProtectionSettings = async function () {
      const noted = state.protectionEditor;
      const apply = byId('protectionApply');
      if (!noted || apply.disabled) return false;
      const allow = {};
      for (const box of byId('protectionModalBody').querySelectorAll('[data-allow-flag]')) allow[box.dataset.allowFlag] = box.checked;
      const password = byId('protectionPassword').value;
      apply.disabled = true;
      let passwordHash;
      try {
        passwordHash = await sha256Hex(password);
      } catch {
        apply.disabled = false;
        app.showToast(text('sheetPasswordUnavailable', 'Password protection is unavailable in this session.'), 'error');
        return false;
      }
      apply.disabled = false;
      if (state.protectionEditor !== noted || !unchanged(noted) || noted.sheet.protected) return false;
      setProtection(noted, 'Protection settings', (sheet) => {
        sheet.protection = { allow, passwordHash };
        sheet.protected = true;
      });
      app.closeProtectionDialog();
      return true;
    };

    // Asks for the sheet's password and checks it; true when the sheet may be unprotected.
    app.verifyProtectionPassword = async function (sheet) {
      const kind = app.protectionPasswordKind(sheet.protection);
      if (kind === 'none') return true;
      if (kind === 'advanced') {
        app.showToast(text('advancedProtectionMessage', 'Remove advanced Excel protection in Excel.'), 'error');
        return false;
      }
      const answer = await askPassword();
      if (answer === null) return false;
      try {
        if (await app.sheetPasswordMatches(sheet.protection, answer, sha256Hex)) return true;
      } catch {
        app.showToast(text('sheetPasswordUnavailable', 'Password protection is unavailable in this session.'), 'error');
        return false;
      }
      app.showToast(text('incorrectPassword', 'Incorrect password.'), 'error');
      return false;
    };

    // The prompt, with its field hiding what is typed.
    async function askPassword() {
      const input = byId('promptInput');
      if (input) input.type = 'password';
      const title = text('sheetPasswordPrompt', 'Enter the sheet protection password');
      try {
        return await app.showPrompt(title, text('password', 'Password'), '');
      } finally {
        if (input) {
          input.value = '';
          input.type = 'text';
        }
      }
    }

    app.toggleProtect = async function (id = state.workbook.activeSheet().id) {
      const sheet = state.workbook.sheetById(id);
      if (!sheet) return false;
      if (!sheet.protected) return openProtectionDialog(sheet);
      const noted = noteSheet(sheet);
      if (!(await app.verifyProtectionPassword(sheet)) || !unchanged(noted)) return false;
      return setProtection(noted, 'Unprotect sheet', (target) => {
        target.protected = false;
      });
    };

    app.bindSheetProtection = function () {
      app.wireControl('protectSheetButton', 'click', () => app.toggleProtect());
      for (const id of ['protectionClose', 'protectionCancel']) {
        const button = byId(id);
        if (button) button.addEventListener('click', () => app.closeProtectionDialog());
      }
      const apply = byId('protectionApply');
      if (apply) apply.addEventListener('click', () => app.applyProtectionSettings());
      const modal = byId('protectionModal');
      if (modal) {
        modal.addEventListener('keydown', (event) => {
          event.stopPropagation();
          if (event.key === 'Escape') app.closeProtectionDialog();
          else if (event.key === 'Enter' && event.target.id === 'protectionPassword') app.applyProtectionSettings();
        });
      }
    };

    app.defineSmokeMembers({
      // Sets the active sheet's protection directly, without an undo step.
      setProtected(flag, allowedActions) {
        const sheet = state.workbook.activeSheet();
        const allow = {};
        for (const action of Array.isArray(allowedActions) ? allowedActions : []) {
          if (SMOKE_ACTIONS.has(action)) allow[action] = true;
        }
        sheet.protected = Boolean(flag);
        sheet.protection = Boolean(flag) ? { allow, passwordHash: '' } : sheet.protection;
        app.updateProtectSheetButton();
        app.scheduleRender();
        return true;
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
