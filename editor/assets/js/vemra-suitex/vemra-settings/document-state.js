// Settings module part: the open document's state (unsaved changes, saving,
// recovered, read-only, title) and the window title built from it.
(function (root) {
  'use strict';
  const parts = root.VemraSettingsParts || (root.VemraSettingsParts = {});

  const FLAGS = ['dirty', 'saving', 'recovered', 'readOnly'];

  function fallbackLabel(state, title, appName) {
    return (state.dirty ? '\u2022 ' : '') + title + ' \u2014 ' + appName;
  }

  function createDocumentState({ appName = '', getTitle, desktop, onChange } = {}) {
    const host = desktop && typeof desktop === 'object' ? desktop : {};
    const state = { dirty: false, saving: false, recovered: false, readOnly: false, title: '' };

    function currentTitle() {
      const own = typeof state.title === 'string' ? state.title.trim() : '';
      const given = !own && typeof getTitle === 'function' ? String(getTitle() || '').trim() : '';
      return own || given || 'Untitled';
    }

    function sync(patch) {
      if (patch && typeof patch === 'object') {
        for (const flag of FLAGS) if (flag in patch) state[flag] = Boolean(patch[flag]);
        if ('title' in patch) state.title = patch.title === null || patch.title === undefined ? '' : String(patch.title);
      }
      const title = currentTitle();
      const ui = root.VemraUI;
      const label = ui && typeof ui.documentWindowTitle === 'function'
        ? ui.documentWindowTitle({ ...state, title, appName })
        : fallbackLabel(state, title, appName);
      if (root.document) root.document.title = label;
      if (typeof host.setDocumentTitle === 'function') host.setDocumentTitle(label);
      if (typeof host.setDirtyState === 'function') host.setDirtyState(state.dirty);
      if (typeof onChange === 'function') onChange({ ...state }, title, label);
      return label;
    }

    return Object.freeze({
      sync,
      setTitle: (title) => sync({ title }),
      setDirty: (dirty) => sync({ dirty }),
      setSaving: (saving) => sync({ saving }),
      setRecovered: (recovered) => sync({ recovered }),
      setReadOnly: (readOnly) => sync({ readOnly }),
      reset: () => sync({ dirty: false, saving: false, recovered: false, readOnly: false }),
      state: () => ({ ...state }),
    });
  }

  parts.documentState = Object.freeze({ createDocumentState });
})(typeof globalThis !== 'undefined' ? globalThis : this);
