'use strict';
// A photo-like picture painted in the page (grain over a gradient, which PNG
// stores poorly), for tests and benches of pictures.

// Runs in the page: `{width, height, type, seed}` → the picture's data address.
function paintPhotoInPage({ width, height, type, seed: first }) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  const pixels = context.createImageData(width, height);
  let seed = first;
  for (let index = 0; index < pixels.data.length; index += 4) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    const x = (index / 4) % width;
    pixels.data[index] = ((x * 256) / width + (seed % 32)) % 256;
    pixels.data[index + 1] = 100 + (seed % 40);
    pixels.data[index + 2] = 200 - (seed % 30);
    pixels.data[index + 3] = 255;
  }
  context.putImageData(pixels, 0, 0);
  return canvas.toDataURL(type, 0.92);
}

const paintedPhoto = (page, width, height, { type = 'image/png', seed = 7 } = {}) => page.evaluate(paintPhotoInPage, { width, height, type, seed });

module.exports = { paintedPhoto };
