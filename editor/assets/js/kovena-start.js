(function () {
  'use strict';
  // Shows whether the page reaches the host; the editor replaces this page.
  const status = document.getElementById('hostStatus');
  if (!window.hostBridge) {
    status.textContent = 'The host is not available.';
    return;
  }
  window.hostBridge.invoke('preferences_read', {}).then(
    function () { status.textContent = 'Ready.'; },
    function (error) { status.textContent = String(error); }
  );
})();
