// Activity Author part: the inspector's "Media Library" section: adding
// audio, video and image files, previewing and removing them.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const { formatSize } = parts.definition;
  const { removeMediaItem } = parts.media;
  const { addFiles } = parts.mediaStore;

  const ACCEPT = 'audio/*,video/*,image/*';
  const PREVIEW_TAGS = Object.freeze({ audio: 'audio', video: 'video', image: 'img' });

  function createMediaSection(session) {
    const ui = session.controls;
    const { node, count, body } = ui.section('Media Library');
    const picker = ui.el('input');
    picker.type = 'file';
    picker.multiple = true;
    picker.accept = ACCEPT;
    picker.hidden = true;
    const list = ui.el('ul', 'vemra-author-list');
    const preview = ui.el('div', 'vemra-author-preview');
    let previewAddress = '';
    body.append(ui.button('Dodaj audio, video ili sliku', () => picker.click()), picker, list, preview);

    picker.addEventListener('change', async () => {
      const files = Array.from(picker.files || []);
      picker.value = '';
      if (files.length) await add(files);
    });

    async function add(files) {
      const result = await addFiles(session.config, files, session.mediaDeps);
      session.update(result.config);
      session.status([...result.skipped, `Dodano u Media Library: ${result.added} datoteka.`].join(' '));
    }

    function clearPreview() {
      if (previewAddress) session.win.URL.revokeObjectURL(previewAddress);
      previewAddress = '';
      preview.replaceChildren();
    }

    // Only audio, video and images are shown; other files never inline.
    async function show(item) {
      clearPreview();
      const record = await session.store.get(item.id).catch(() => null);
      const tag = PREVIEW_TAGS[item.kind];
      if (!tag || (!(record && record.blob) && !root.VemraActivityEngineParts.media.isMediaData(item.dataUrl))) {
        preview.append(ui.el('p', 'vemra-author-note', 'Medij nije dostupan u lokalnoj biblioteci.'));
        return;
      }
      const element = ui.el(tag, 'vemra-author-preview-media');
      if (record && record.blob) element.src = previewAddress = session.win.URL.createObjectURL(record.blob);
      else element.src = item.dataUrl;
      if (tag === 'img') element.alt = item.name;
      else element.controls = true;
      preview.append(element);
    }

    async function remove(item) {
      clearPreview();
      await session.store.remove(item.id).catch(() => null);
      session.update(removeMediaItem(session.config, item.id));
      session.status('Medij je uklonjen. Reference u koracima su očišćene.');
    }

    function refresh() {
      const { media } = session.config;
      count.textContent = String(media.length);
      list.replaceChildren(...media.map((item) => {
        const entry = ui.el('li', 'vemra-author-list-item');
        const text = ui.el('div', 'vemra-author-list-text');
        text.append(ui.el('span', 'vemra-author-list-title', item.name), ui.el('span', 'vemra-author-list-meta', `${item.kind} · ${formatSize(item.size)}`));
        entry.append(text, ui.button('Pregled', () => show(item)), ui.button('Izbriši', () => remove(item)));
        return entry;
      }));
    }

    return { node, refresh, add, close: clearPreview };
  }

  parts.mediaSection = Object.freeze({ createMediaSection });
})(typeof globalThis !== 'undefined' ? globalThis : this);
