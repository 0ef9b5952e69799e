// The Activity tab and its Activity Author button: the tab shows only when
// the stored preference turns it on and the page is not a participant's.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const CONTROLLER = 'VemraTallomyActivityAuthorController';
  const SETTINGS_EVENTS = ['vemra:suitex-settings-loaded', 'vemra:suitex-settings-applied'];
  const VISIBILITY_EVENT = 'vemra:activity-author-visibility';
  const TOGGLE_EVENT = 'vemra:activity-author-toggle';

  // A participant runs an activity unless the address also makes them its admin.
  function participantPage(search) {
    const params = new URLSearchParams(search);
    if (params.get('activityAdmin') === '1') return false;
    return params.get('activity') === '1' || params.has('activityConfig') || params.get('activityDraft') === '1';
  }

  const tabEnabled = (settings) => Boolean(settings && settings.ui && settings.ui.activityTabEnabled === true);

  parts.push(function installActivityRibbonPart(app) {
    const doc = app.document;

    function storedSettings() {
      const module = app.root.VemraSuitexSettings;
      return module && typeof module.current === 'function' ? module.current() : null;
    }

    app.updateActivityTab = function (settings = storedSettings()) {
      const tab = doc.querySelector('.ribbon-tab[data-tab="activity"]');
      if (!tab) return false;
      const shown = tabEnabled(settings) && !participantPage(app.root.location.search);
      if (!shown && tab.classList.contains('active')) app.activateSheetsRibbonTab('home');
      tab.hidden = !shown;
      return shown;
    };

    function mirror(open) {
      const button = doc.getElementById('activityAuthorButton');
      if (!button) return;
      button.setAttribute('aria-pressed', String(open));
      button.title = app.t(open ? 'activityAuthorClose' : 'activityAuthorOpen');
    }

    app.bindActivityRibbon = function () {
      app.updateActivityTab();
      for (const name of SETTINGS_EVENTS) app.root.addEventListener(name, (event) => app.updateActivityTab(event.detail || storedSettings()));
      app.root.addEventListener(VISIBILITY_EVENT, (event) => mirror(Boolean(event.detail && event.detail.open)));
      mirror(false);
      app.wireControl('activityAuthorButton', 'click', () => {
        const controller = app.root[CONTROLLER];
        if (controller) controller.toggle();
        else app.root.dispatchEvent(new app.root.CustomEvent(TOGGLE_EVENT));
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
