// File > Recent files: a pop-over listing the host's recent workbooks; choosing
// one opens it through the host by its path. Only the answer to the latest
// opening of the pop-over is shown.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MESSAGES = Object.freeze({
    loading: { en: 'Loading…', hr: 'Učitavanje…', sl: 'Nalaganje…' },
    empty: { en: 'No recently opened files.', hr: 'Nema nedavno otvorenih datoteka.', sl: 'Ni nedavno odprtih datotek.' },
    unavailable: { en: 'Recent files are unavailable.', hr: 'Nedavne datoteke nisu dostupne.', sl: 'Nedavne datoteke niso na voljo.' },
  });
  const PLACEMENT = Object.freeze({ placement: 'bottom-start', gap: 4, margin: 8 });

  // The last component of a path written with either separator.
  function fileNameOf(path) {
    const pieces = String(path).split(/[\\/]/);
    return pieces[pieces.length - 1] || String(path);
  }

  parts.push(function installRecentMenu(app) {
    const state = app.state;
    const doc = app.document;
    const ui = () => app.root.VemraUI;
    const message = (key) => MESSAGES[key][state.language] || MESSAGES[key].en;
    let openings = 0;

    function elements() {
      return { button: doc.getElementById('fileRecentButton'), menu: doc.getElementById('fileRecentMenu') };
    }

    const isOpen = (menu) => !menu.classList.contains('hidden');

    function statusRow(text) {
      const row = doc.createElement('div');
      row.className = 'file-recent-status';
      row.setAttribute('role', 'presentation');
      row.textContent = text;
      return row;
    }

    function close(menu, restoreFocus) {
      if (isOpen(menu)) ui().closePopover(menu, { restoreFocus });
    }

    function place(menu, button) {
      ui().openPopover(menu, { anchor: button, ...PLACEMENT });
    }

    function itemFor(path, menu) {
      const item = doc.createElement('button');
      item.type = 'button';
      item.setAttribute('role', 'menuitem');
      item.className = 'file-recent-item';
      item.title = path;
      const icon = doc.createElement('span');
      icon.setAttribute('data-lucide', 'file-text');
      const name = doc.createElement('span');
      name.textContent = fileNameOf(path);
      item.append(icon, name);
      item.addEventListener('click', () => {
        close(menu, false);
        app.openWorkbook(() => app.host.openWorkbookPath(path), path);
      });
      return item;
    }

    function show(menu, button, paths, failed) {
      const hadFocus = menu.contains(doc.activeElement);
      if (failed) menu.replaceChildren(statusRow(message('unavailable')));
      else if (paths.length === 0) menu.replaceChildren(statusRow(message('empty')));
      else menu.replaceChildren(...paths.map((path) => itemFor(path, menu)));
      // Opened again so that it fits what it now holds.
      place(menu, button);
      const first = menu.querySelector('button');
      if (hadFocus) (first || menu).focus({ preventScroll: true });
    }

    async function listInto(menu, button, opening) {
      let paths = [];
      let failed = false;
      try {
        const answer = await app.host.listRecentWorkbooks();
        paths = Array.isArray(answer) ? answer.filter((path) => typeof path === 'string' && path !== '') : [];
      } catch (error) {
        console.warn('[Recent workbooks]', error);
        failed = true;
      }
      if (opening !== openings || !isOpen(menu)) return;
      show(menu, button, paths, failed);
    }

    app.toggleRecentMenu = function () {
      const { button, menu } = elements();
      if (!button || !menu || !ui()) return false;
      openings += 1;
      if (isOpen(menu)) {
        close(menu, false);
        return false;
      }
      app.optional('hideMenus');
      menu.replaceChildren(statusRow(message('loading')));
      place(menu, button);
      menu.focus({ preventScroll: true });
      listInto(menu, button, openings);
      return true;
    };

    function onMenuKeydown(event) {
      const { menu } = elements();
      if (event.key === 'Tab') {
        event.preventDefault();
        close(menu, true);
      }
      // Nothing pressed inside the menu reaches the grid or the ribbon.
      event.stopPropagation();
    }

    app.bindRecentMenu = function () {
      const { button, menu } = elements();
      if (!button || !menu || typeof app.host.listRecentWorkbooks !== 'function') return;
      button.classList.remove('hidden');
      for (const [id, shortcut] of app.FILE_SHORTCUTS) {
        const control = doc.getElementById(id);
        if (control) control.setAttribute('aria-keyshortcuts', shortcut.replace('Ctrl', 'Control'));
      }
      menu.tabIndex = -1;
      if (ui()) ui().bindContextMenu(menu);
      app.wireControl(button, 'click', () => app.toggleRecentMenu());
      button.addEventListener('keydown', (event) => {
        if (event.key !== 'ArrowDown') return;
        event.preventDefault();
        app.toggleRecentMenu();
      });
      menu.addEventListener('keydown', onMenuKeydown);
      app.root.addEventListener('resize', () => close(menu, false));
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
