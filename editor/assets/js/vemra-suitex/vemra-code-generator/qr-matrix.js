// QR code symbol: function patterns, codeword placement and the mask with the
// lowest penalty, giving rows of dark (1) and light (0) modules.
(function (root) {
  'use strict';
  const parts = root.VemraCodeGeneratorParts || (root.VemraCodeGeneratorParts = {});

  const LEVEL_M_BITS = 0b00;
  const MASKS = [
    (row, col) => (row + col) % 2 === 0,
    (row) => row % 2 === 0,
    (row, col) => col % 3 === 0,
    (row, col) => (row + col) % 3 === 0,
    (row, col) => (Math.floor(row / 2) + Math.floor(col / 3)) % 2 === 0,
    (row, col) => ((row * col) % 2) + ((row * col) % 3) === 0,
    (row, col) => (((row * col) % 2) + ((row * col) % 3)) % 2 === 0,
    (row, col) => (((row + col) % 2) + ((row * col) % 3)) % 2 === 0,
  ];

  function createGrid(size) {
    return { size, dark: new Uint8Array(size * size), reserved: new Uint8Array(size * size) };
  }

  function setFunction(grid, row, col, dark) {
    grid.dark[row * grid.size + col] = dark ? 1 : 0;
    grid.reserved[row * grid.size + col] = 1;
  }

  function drawFinder(grid, centreRow, centreCol) {
    for (let dr = -4; dr <= 4; dr += 1) {
      for (let dc = -4; dc <= 4; dc += 1) {
        const row = centreRow + dr;
        const col = centreCol + dc;
        if (row < 0 || col < 0 || row >= grid.size || col >= grid.size) continue;
        const ring = Math.max(Math.abs(dr), Math.abs(dc));
        setFunction(grid, row, col, ring !== 2 && ring !== 4);
      }
    }
  }

  function drawAlignment(grid, centreRow, centreCol) {
    for (let dr = -2; dr <= 2; dr += 1) {
      for (let dc = -2; dc <= 2; dc += 1) setFunction(grid, centreRow + dr, centreCol + dc, Math.max(Math.abs(dr), Math.abs(dc)) !== 1);
    }
  }

  function alignmentPositions(version, size) {
    if (version === 1) return [];
    const count = Math.floor(version / 7) + 2;
    const step = version === 32 ? 26 : Math.ceil((version * 4 + 4) / (count * 2 - 2)) * 2;
    const positions = [6];
    for (let position = size - 7; positions.length < count; position -= step) positions.splice(1, 0, position);
    return positions;
  }

  function drawFormat(grid, mask) {
    const data = (LEVEL_M_BITS << 3) | mask;
    let remainder = data;
    for (let i = 0; i < 10; i += 1) remainder = (remainder << 1) ^ ((remainder >>> 9) * 0x537);
    const bits = ((data << 10) | remainder) ^ 0x5412;
    const bit = (i) => (bits >>> i) & 1;
    const last = grid.size - 1;
    for (let i = 0; i <= 5; i += 1) setFunction(grid, i, 8, bit(i));
    setFunction(grid, 7, 8, bit(6));
    setFunction(grid, 8, 8, bit(7));
    setFunction(grid, 8, 7, bit(8));
    for (let i = 9; i < 15; i += 1) setFunction(grid, 8, 14 - i, bit(i));
    for (let i = 0; i < 8; i += 1) setFunction(grid, 8, last - i, bit(i));
    for (let i = 8; i < 15; i += 1) setFunction(grid, grid.size - 15 + i, 8, bit(i));
    setFunction(grid, grid.size - 8, 8, 1);
  }

  function drawVersion(grid, version) {
    if (version < 7) return;
    let remainder = version;
    for (let i = 0; i < 12; i += 1) remainder = (remainder << 1) ^ ((remainder >>> 11) * 0x1f25);
    const bits = (version << 12) | remainder;
    for (let i = 0; i < 18; i += 1) {
      const dark = (bits >>> i) & 1;
      const near = Math.floor(i / 3);
      const far = grid.size - 11 + (i % 3);
      setFunction(grid, near, far, dark);
      setFunction(grid, far, near, dark);
    }
  }

  function drawFunctionPatterns(grid, version) {
    const size = grid.size;
    for (let i = 0; i < size; i += 1) {
      setFunction(grid, 6, i, i % 2 === 0);
      setFunction(grid, i, 6, i % 2 === 0);
    }
    drawFinder(grid, 3, 3);
    drawFinder(grid, 3, size - 4);
    drawFinder(grid, size - 4, 3);
    const positions = alignmentPositions(version, size);
    const last = positions.length - 1;
    positions.forEach((row, i) => {
      positions.forEach((col, j) => {
        const nearFinder = (i === 0 && j === 0) || (i === 0 && j === last) || (i === last && j === 0);
        if (!nearFinder) drawAlignment(grid, row, col);
      });
    });
    drawFormat(grid, 0);
    drawVersion(grid, version);
  }

  // Two-column zigzag from the bottom-right corner, skipping the vertical timing column.
  function placeCodewords(grid, codewords) {
    const size = grid.size;
    const totalBits = codewords.length * 8;
    let index = 0;
    for (let right = size - 1; right >= 1; right -= 2) {
      if (right === 6) right = 5;
      const upward = ((right + 1) & 2) === 0;
      for (let step = 0; step < size; step += 1) {
        const row = upward ? size - 1 - step : step;
        for (let j = 0; j < 2; j += 1) {
          const cell = row * size + right - j;
          if (grid.reserved[cell] || index >= totalBits) continue;
          grid.dark[cell] = (codewords[index >>> 3] >>> (7 - (index & 7))) & 1;
          index += 1;
        }
      }
    }
  }

  function applyMask(grid, mask) {
    const test = MASKS[mask];
    for (let row = 0; row < grid.size; row += 1) {
      for (let col = 0; col < grid.size; col += 1) {
        const cell = row * grid.size + col;
        if (!grid.reserved[cell] && test(row, col)) grid.dark[cell] ^= 1;
      }
    }
  }

  // Finder-like 1:1:3:1:1 patterns with four light modules after or before, as 11-bit windows.
  const FINDER_THEN_LIGHT = 0b10111010000;
  const LIGHT_THEN_FINDER = 0b00001011101;
  const WINDOW_MASK = 0b11111111111;

  // Runs of five or more, and finder-like patterns, along one line of `size`
  // modules starting at `offset` and `step` apart.
  function linePenalty(dark, offset, step, size) {
    let penalty = 0;
    let run = 0;
    let previous = -1;
    let window = 0;
    for (let i = 0; i < size; i += 1) {
      const bit = dark[offset + i * step];
      if (bit === previous) run += 1;
      else {
        if (run >= 5) penalty += run - 2;
        run = 1;
        previous = bit;
      }
      window = ((window << 1) | bit) & WINDOW_MASK;
      if (i >= 10 && (window === FINDER_THEN_LIGHT || window === LIGHT_THEN_FINDER)) penalty += 40;
    }
    if (run >= 5) penalty += run - 2;
    return penalty;
  }

  function penaltyScore(grid) {
    const { size, dark } = grid;
    let penalty = 0;
    for (let line = 0; line < size; line += 1) {
      penalty += linePenalty(dark, line * size, 1, size);
      penalty += linePenalty(dark, line, size, size);
    }
    let darkCount = 0;
    for (let cell = 0; cell < dark.length; cell += 1) darkCount += dark[cell];
    for (let row = 0; row + 1 < size; row += 1) {
      for (let col = 0; col + 1 < size; col += 1) {
        const cell = row * size + col;
        const colour = dark[cell];
        if (colour === dark[cell + 1] && colour === dark[cell + size] && colour === dark[cell + size + 1]) penalty += 3;
      }
    }
    const total = size * size;
    penalty += (Math.ceil(Math.abs(darkCount * 20 - total * 10) / total) - 1) * 10;
    return penalty;
  }

  function buildMatrix(version, codewords) {
    const size = version * 4 + 17;
    const base = createGrid(size);
    drawFunctionPatterns(base, version);
    placeCodewords(base, codewords);
    let best = null;
    for (let mask = 0; mask < MASKS.length; mask += 1) {
      const grid = { size, dark: base.dark.slice(), reserved: base.reserved };
      applyMask(grid, mask);
      drawFormat(grid, mask);
      const score = penaltyScore(grid);
      if (!best || score < best.score) best = { grid, score, mask };
    }
    const rows = [];
    for (let row = 0; row < size; row += 1) rows.push(best.grid.dark.subarray(row * size, (row + 1) * size));
    return { size, mask: best.mask, rows };
  }

  parts.qrMatrix = Object.freeze({ buildMatrix });
})(typeof globalThis !== 'undefined' ? globalThis : this);
