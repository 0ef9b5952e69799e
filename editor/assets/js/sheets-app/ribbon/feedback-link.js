// The feedback link at the end of the tab strip: its whole caption where the tabs
// leave room for it, else only its icon with the caption as tooltip (a long
// language at a large interface), never a caption cut down to a letter.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const FOLDED = 'is-folded';

  parts.push(function installFeedbackLink(app) {
    const byId = (id) => app.document.getElementById(id);

    // The strip's width less its padding and every other shown item with its gap.
    function roomLeft(strip, link) {
      const style = app.root.getComputedStyle(strip);
      const gap = parseFloat(style.columnGap) || 0;
      let room = strip.clientWidth - (parseFloat(style.paddingLeft) || 0) - (parseFloat(style.paddingRight) || 0);
      for (const item of strip.children) if (item !== link && item.offsetWidth > 0) room -= item.offsetWidth + gap;
      return room;
    }

    app.fitFeedbackLink = function () {
      const link = byId('feedbackLink');
      const caption = link && link.querySelector('.feedback-link-text');
      if (!caption) return;
      link.classList.toggle(FOLDED, caption.offsetWidth > roomLeft(link.parentElement, link));
    };

    // The room changes with the window, the interface scale, the language and the contextual tabs.
    app.bindFeedbackLink = function () {
      const link = byId('feedbackLink');
      if (!link) return;
      const strip = link.parentElement;
      const refit = () => app.fitFeedbackLink();
      if (typeof app.root.ResizeObserver === 'function') new app.root.ResizeObserver(refit).observe(strip);
      new app.root.MutationObserver(refit).observe(strip, { subtree: true, attributes: true, attributeFilter: ['class', 'hidden'] });
      new app.root.MutationObserver(refit).observe(app.document.documentElement, { attributes: true, attributeFilter: ['lang', 'data-interface-scale'] });
      refit();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
