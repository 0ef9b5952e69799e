'use strict';
// How a layer over the grid follows a scroll step: each read of the scroll
// position notes how many of the layer's items had moved by then. A read
// between two moves lays the page out once more.
const { settle } = require('./browser');

// Scrolls the grid down by `by` pixels with the reads watched; returns the
// number of items, how many moved, and the moved count at each read.
async function scrollWatchingReads(page, itemSelector, by) {
  await page.evaluate(
    ([selector, distance]) => {
      const scroller = document.getElementById('scrollArea');
      const items = [...document.querySelectorAll(selector)];
      const before = items.map((element) => element.style.top);
      const moved = () => items.filter((element, i) => element.style.top !== before[i]).length;
      const native = Object.getOwnPropertyDescriptor(Element.prototype, 'scrollTop');
      const reads = [];
      Object.defineProperty(scroller, 'scrollTop', {
        configurable: true,
        get() {
          reads.push(moved());
          return native.get.call(this);
        },
        set(value) {
          native.set.call(this, value);
        },
      });
      window.__scrollReads = { reads, moved, count: items.length, restore: () => delete scroller.scrollTop };
      scroller.scrollTop = distance;
      scroller.dispatchEvent(new Event('scroll'));
    },
    [itemSelector, by]
  );
  await settle(page);
  return page.evaluate(() => {
    const seen = window.__scrollReads;
    seen.restore();
    return { reads: seen.reads, moved: seen.moved(), count: seen.count };
  });
}

module.exports = { scrollWatchingReads };
