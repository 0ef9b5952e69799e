// Our own icon drawings, on the icon set's grid (24 by 24, 2 px strokes, no
// fill): the shape outlines of the shape gallery, the shadow, and plainer
// text-format glyphs than the set's.
(function (root) {
  'use strict';
  const parts = root.VemraIconsParts || (root.VemraIconsParts = {});
  parts.ownDrawings = Object.freeze({
    'shape-rectangle': '<rect x="3" y="5" width="18" height="14"/>',
    'shape-oval': '<ellipse cx="12" cy="12" rx="10" ry="7"/>',
    'shape-triangle': '<path d="M12 3 22 20H2Z"/>',
    'shape-diamond': '<path d="M12 2 22 12 12 22 2 12Z"/>',
    'shape-pentagon': '<path d="M12 2.5 21.5 9.4 17.9 20.6H6.1L2.5 9.4Z"/>',
    'shape-hexagon': '<path d="M12 2 20.7 7v10L12 22 3.3 17V7Z"/>',
    'shape-octagon': '<path d="M8 2h8l6 6v8l-6 6H8l-6-6V8Z"/>',
    'shape-parallelogram': '<path d="M7 5h15l-5 14H2Z"/>',
    'shape-trapezoid': '<path d="M7 5h10l5 14H2Z"/>',
    'shape-star': '<path d="M12 2.5 14.5 9.1 21.5 9.4 16 13.8 17.9 20.6 12 16.7 6.1 20.6 8 13.8 2.5 9.4 9.5 9.1Z"/>',
    'shape-arrow-right': '<path d="M2 9h11V4l9 8-9 8v-5H2Z"/>',
    'shape-arrow-left': '<path d="M22 9H11V4l-9 8 9 8v-5h11Z"/>',
    'shape-arrow-up': '<path d="M9 22V11H4l8-9 8 9h-5v11Z"/>',
    'shape-arrow-down': '<path d="M9 2v11H4l8 9 8-9h-5V2Z"/>',
    'shape-chevron': '<path d="M2 4h13l7 8-7 8H2l7-8Z"/>',
    'shape-cross': '<path d="M9 2h6v7h7v6h-7v7H9v-7H2V9h7Z"/>',
    'shape-heart': '<path d="M12 21C8 18 2 14 2 8.5 2 5.5 4.5 3 7.5 3c1.8 0 3.4.9 4.5 2.5C13.1 3.9 14.7 3 16.5 3 19.5 3 22 5.5 22 8.5 22 14 16 18 12 21Z"/>',
    shadow: '<rect x="3" y="3" width="14" height="14" rx="2"/><path d="M21 8v11a2 2 0 0 1-2 2H8"/>',
    bold: '<path d="M7 4h6.5a4 4 0 0 1 0 8H7Z"/><path d="M7 12h7.5a4 4 0 0 1 0 8H7Z"/>',
    italic: '<path d="M10 4h9"/><path d="M5 20h9"/><path d="M15 4 9 20"/>',
    underline: '<path d="M7 4v7a5 5 0 0 0 10 0V4"/><path d="M5 20h14"/>',
    strikethrough:
      '<path d="M16 6.5C15.3 5 13.8 4 12 4 9.5 4 7.5 5.5 7.5 7.8c0 1.4.8 2.5 2.2 3.2"/><path d="M4 12h16"/>' +
      '<path d="M15.5 14.5c.6.6 1 1.4 1 2.3 0 2.3-2 3.9-4.5 3.9-2 0-3.8-1-4.5-2.7"/>',
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
