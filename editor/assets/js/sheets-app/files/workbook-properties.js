// The Workbook Properties dialog: title, author, description, the time
// stamps, and the lock of the workbook structure with its password.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DEFAULT_TITLE = 'Book1';
  const AUTHOR_LIMIT = 255;
  const DESCRIPTION_LIMIT = 5000;

  // What Apply does with the dialog's values, from plain values: a refusal
  // (a message key) or the new properties; `verified` tells whether the
  // current password matched (only asked while a password protects).
  function propertiesChange(values, properties, verified) {
    const oldHash = properties.structurePasswordHash || '';
    const guarded = properties.protectStructure === true && oldHash !== '';
    if (guarded && !verified) return { refusal: 'incorrectPassword' };
    const newPassword = String(values.newPassword || '');
    if (newPassword !== String(values.confirmPassword || '')) return { refusal: 'passwordsDoNotMatchMessage' };
    const protect = values.protectStructure === true;
    if (protect && !newPassword && !(properties.protectStructure === true && oldHash)) return { refusal: 'structurePasswordRequired' };
    return {
      title: String(values.title || '').trim() || DEFAULT_TITLE,
      author: String(values.author || '').trim().slice(0, AUTHOR_LIMIT),
      description: String(values.description || '').trim().slice(0, DESCRIPTION_LIMIT),
      protectStructure: protect,
      newPassword,
      keepHash: protect ? oldHash : '',
    };
  }

  parts.push(function installWorkbookProperties(app) {
    const state = app.state;
    const text = (key, fallback) => app.t(key, fallback);
    const ui = () => app.root.VemraUI;

    app.workbookPropertiesChange = propertiesChange;

    function stamp(value) {
      const date = new Date(value);
      if (Number.isNaN(date.getTime())) return '';
      return new Intl.DateTimeFormat(app.localeTag(), { dateStyle: 'medium', timeStyle: 'short' }).format(date);
    }

    function fields(workbook) {
      const properties = workbook.properties;
      const guarded = properties.protectStructure === true && Boolean(properties.structurePasswordHash);
      const list = [
        { key: 'title', label: text('title', 'Title'), value: workbook.title || DEFAULT_TITLE },
        { key: 'author', label: text('author', 'Author'), value: properties.author },
        { key: 'description', type: 'textarea', label: text('description', 'Description'), value: properties.description },
        { key: 'created', label: text('created', 'Created'), value: stamp(workbook.createdAt) },
        { key: 'modified', label: text('modified', 'Modified'), value: stamp(workbook.modifiedAt) },
        { key: 'protection', type: 'section', label: text('protection', 'Protection') },
      ];
      if (guarded) list.push({ key: 'currentPassword', type: 'password', label: text('currentPassword', 'Current password') });
      list.push(
        { key: 'protectStructure', type: 'checkbox', label: text('protectStructureLabel', 'Protect workbook structure'), value: properties.protectStructure === true },
        { key: 'newPassword', type: 'password', label: properties.protectStructure ? text('newPasswordOptional', 'New password (optional)') : text('password', 'Password') },
        { key: 'confirmPassword', type: 'password', label: text('confirmPassword', 'Confirm password') },
      );
      return list;
    }

    async function apply(values, noted) {
      const { workbook, properties } = noted;
      if (state.workbook !== workbook || workbook.properties !== properties) return true;
      const guarded = properties.protectStructure === true && Boolean(properties.structurePasswordHash);
      let change;
      let hash;
      try {
        const verified = guarded ? await ui().verifyProtectionPassword(values.currentPassword, properties.structurePasswordHash) : true;
        change = propertiesChange(values, properties, verified);
        if (change.refusal) {
          app.showToast(text(change.refusal), 'error');
          return false;
        }
        hash = change.newPassword ? await ui().protectionPasswordHash(change.newPassword) : change.keepHash;
      } catch {
        app.showToast(text('sheetPasswordUnavailable', 'Password protection is unavailable in this session.'), 'error');
        return false;
      }
      if (state.workbook !== workbook || workbook.properties !== properties) return true;
      app.mutateWorkbook('Workbook properties', () => {
        workbook.title = change.title;
        Object.assign(workbook.properties, {
          author: change.author,
          description: change.description,
          protectStructure: change.protectStructure,
          structurePasswordHash: hash,
        });
        workbook.touch();
      });
      app.optional('syncDirty');
      return true;
    }

    app.showWorkbookProperties = function () {
      const runtime = ui();
      if (!runtime || typeof runtime.openPropertiesDialog !== 'function') return null;
      const noted = { workbook: state.workbook, properties: state.workbook.properties };
      const dialog = runtime.openPropertiesDialog({
        title: text('workbookProperties', 'Workbook Properties'),
        fields: fields(state.workbook),
        cancelLabel: text('cancel', 'Cancel'),
        applyLabel: text('apply', 'Apply'),
        onApply: (values) => apply(values, noted),
      });
      for (const key of ['created', 'modified']) {
        const field = dialog.body.querySelector(`[data-field-key="${key}"]`);
        if (field) field.readOnly = true;
      }
      return dialog;
    };

    app.bindWorkbookProperties = function () {
      app.wireControl('workbookPropertiesButton', 'click', () => app.showWorkbookProperties());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
