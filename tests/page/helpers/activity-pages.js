'use strict';
// What the activity page tests share: opening the Activity Author from its tab,
// and closing a page once it met no policy violation and no page error.
const assert = require('node:assert/strict');
const { policyViolations } = require('./browser');

const AUTHOR = '#vemraActivityAuthor';

async function openAuthor(page) {
  await page.click('.ribbon-tab[data-tab="activity"]');
  await page.click('#activityAuthorButton');
  await page.waitForSelector(`${AUTHOR}:not([hidden])`);
  await page.waitForFunction(() => window.VemraTallomyActivityAuthor);
}

async function finish(opened) {
  assert.deepEqual(await policyViolations(opened.page), []);
  assert.deepEqual(opened.pageErrors, []);
  await opened.context.close();
}

module.exports = { AUTHOR, openAuthor, finish };
