// Activity runtime part: feedback items as page elements, shared by the side
// panel and the instructor's bubble. Texts only ever become text nodes.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  const UNAVAILABLE = 'Medij nije dostupan.';

  function element(doc, tag, className, text) {
    const node = doc.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  function unavailable(doc) {
    return element(doc, 'p', 'vemra-activity-media-missing', UNAVAILABLE);
  }

  // hooks.onPlay/onProgress(index, playback) follow audio and video playback.
  function mediaElement(doc, item, index, resolver, hooks) {
    const holder = element(doc, 'div', 'vemra-activity-media');
    const media = element(doc, item.type === 'image' ? 'img' : item.type);
    if (item.type === 'image') media.alt = item.alt || item.title || '';
    else {
      media.controls = true;
      media.preload = 'metadata';
      if (item.autoplay) media.autoplay = true;
      const playback = (ended) => ({ type: item.type, position: media.currentTime, duration: media.duration, ended });
      if (hooks && hooks.onPlay) media.addEventListener('play', () => hooks.onPlay(index, playback(false)));
      if (hooks && hooks.onProgress) {
        media.addEventListener('timeupdate', () => hooks.onProgress(index, playback(false)));
        media.addEventListener('seeked', () => hooks.onProgress(index, playback(false)));
        media.addEventListener('ended', () => hooks.onProgress(index, playback(true)));
      }
    }
    holder.append(media);
    resolver.resolve(item.src).then(
      (address) => (address ? (media.src = address) : holder.replaceChildren(unavailable(doc))),
      () => holder.replaceChildren(unavailable(doc))
    );
    return holder;
  }

  function renderItems(doc, items, resolver, hooks) {
    const box = element(doc, 'div', 'vemra-activity-feedback-items');
    items.forEach((item, index) => {
      if (item.type === 'text') {
        if (item.title) box.append(element(doc, 'h4', 'vemra-activity-feedback-title', item.title));
        if (item.message) box.append(element(doc, 'p', 'vemra-activity-feedback-text', item.message));
        return;
      }
      if (item.title) box.append(element(doc, 'h4', 'vemra-activity-feedback-title', item.title));
      box.append(item.src ? mediaElement(doc, item, index, resolver, hooks) : unavailable(doc));
    });
    return box;
  }

  parts.feedbackView = Object.freeze({ element, renderItems, UNAVAILABLE });
})(typeof globalThis !== 'undefined' ? globalThis : this);
