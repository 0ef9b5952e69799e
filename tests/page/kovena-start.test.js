'use strict';
// The start command in the address: New or Open pressed once the page has loaded.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser } = require('./helpers/browser');

const editor = useEditorBrowser();

// Keeps the Open button disabled until `enableAfterMs` past the load event (never when null), counting presses.
function holdOpenButton(enableAfterMs) {
  window.__openPresses = 0;
  document.addEventListener('DOMContentLoaded', () => {
    const button = document.getElementById('fileOpenButton');
    button.disabled = true;
    button.addEventListener('click', () => {
      window.__openPresses += 1;
    });
  });
  window.addEventListener('load', () => {
    if (enableAfterMs !== null) setTimeout(() => { document.getElementById('fileOpenButton').disabled = false; }, enableAfterMs);
  });
}

async function run(enableAfterMs, waitMs) {
  const opened = await editor.open({
    query: '?kovenaStart=open&smoke=1#cell=B2',
    initScripts: [[holdOpenButton, enableAfterMs]],
  });
  try {
    await opened.page.waitForTimeout(waitMs);
    return await opened.page.evaluate(() => ({ presses: window.__openPresses, search: location.search, hash: location.hash }));
  } finally {
    await opened.context.close();
  }
}

test('an Open button enabled 3 s after load is pressed once, and the parameter leaves the address', async () => {
  assert.deepEqual(await run(3000, 4500), { presses: 1, search: '?smoke=1', hash: '#cell=B2' });
});

test('a button still disabled at the last attempt is never pressed', async () => {
  assert.deepEqual(await run(null, 6200), { presses: 0, search: '?kovenaStart=open&smoke=1', hash: '#cell=B2' });
});
