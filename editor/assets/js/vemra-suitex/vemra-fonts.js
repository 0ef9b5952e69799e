// The font catalogue: the families the editors offer by name, and the rows of
// the font pickers built from them, the document's families and the system's.
// No font files come with the page; a family the system lacks falls back.
(function (root, factory) {
  'use strict';
  const api = factory();
  root.VemraFonts = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory() {
  'use strict';

  const VERSION = '1.7.0';
  const DEFAULT_FAMILY = 'Inter';

  const FAMILIES = [
    'Inter', 'Roboto', 'Open Sans', 'Lato', 'Montserrat', 'Poppins', 'Nunito', 'Raleway', 'Ubuntu', 'Noto Sans',
    'Source Sans 3', 'Work Sans', 'DM Sans', 'Manrope', 'Fira Sans', 'PT Sans', 'IBM Plex Sans', 'Oswald', 'Bebas Neue',
    'Anton', 'Mulish', 'Rubik', 'Quicksand', 'Karla', 'Cabin', 'Barlow', 'Hind', 'Assistant', 'Exo 2', 'Titillium Web',
    'Comfortaa', 'Archivo', 'Urbanist', 'Lexend', 'Sora', 'Space Grotesk', 'Merriweather', 'Playfair Display',
    'Libre Baskerville', 'Lora', 'Noto Serif', 'Source Serif 4', 'PT Serif', 'Roboto Slab', 'Bitter', 'Crimson Text',
    'EB Garamond', 'Cormorant Garamond', 'Spectral', 'Zilla Slab', 'Arvo', 'Cinzel', 'Abril Fatface', 'Vollkorn',
    'Cardo', 'Fira Code', 'JetBrains Mono', 'Source Code Pro', 'IBM Plex Mono', 'Space Mono', 'Roboto Mono',
    'Inconsolata', 'Ubuntu Mono', 'Caveat', 'Pacifico', 'Dancing Script', 'Gloria Hallelujah', 'Indie Flower', 'Lobster',
    'Roboto Condensed', 'Noto Sans Display', 'Libre Franklin', 'Josefin Sans', 'Alegreya Sans', 'Merriweather Sans',
    'Barlow Condensed', 'Figtree', 'Plus Jakarta Sans', 'Outfit', 'Noto Serif Display', 'Noto Sans Mono', 'Kalam',
    'Patrick Hand', 'Permanent Marker', 'Sacramento', 'Satisfy', 'Shadows Into Light', 'Great Vibes',
    'Architects Daughter', 'Bangers', 'Righteous', 'Russo One', 'Staatliches', 'Luckiest Guy', 'Alfa Slab One', 'Bungee',
    'Fredoka', 'Roboto Flex', 'DM Serif Display', 'Google Sans Code', 'Black Ops One', 'Cookie',
  ];

  // Every family not listed here is sans-serif.
  const CATEGORY_OF = {
    display: [
      'Bebas Neue', 'Anton', 'Comfortaa', 'Abril Fatface', 'Lobster', 'Bangers', 'Righteous', 'Russo One', 'Staatliches',
      'Luckiest Guy', 'Alfa Slab One', 'Bungee', 'Fredoka', 'Black Ops One',
    ],
    serif: [
      'Merriweather', 'Playfair Display', 'Libre Baskerville', 'Lora', 'Noto Serif', 'Source Serif 4', 'PT Serif',
      'Roboto Slab', 'Bitter', 'Crimson Text', 'EB Garamond', 'Cormorant Garamond', 'Spectral', 'Zilla Slab', 'Arvo',
      'Cinzel', 'Vollkorn', 'Cardo', 'Noto Serif Display', 'DM Serif Display',
    ],
    monospace: [
      'Fira Code', 'JetBrains Mono', 'Source Code Pro', 'IBM Plex Mono', 'Space Mono', 'Roboto Mono', 'Inconsolata',
      'Ubuntu Mono', 'Noto Sans Mono', 'Google Sans Code',
    ],
    handwriting: [
      'Caveat', 'Pacifico', 'Dancing Script', 'Gloria Hallelujah', 'Indie Flower', 'Kalam', 'Patrick Hand',
      'Permanent Marker', 'Sacramento', 'Satisfy', 'Shadows Into Light', 'Great Vibes', 'Architects Daughter', 'Cookie',
    ],
  };

  function categoryOf(family) {
    for (const [category, families] of Object.entries(CATEGORY_OF)) if (families.includes(family)) return category;
    return 'sans-serif';
  }

  const BUNDLED = Object.freeze(FAMILIES.map((family) => Object.freeze({ family, category: categoryOf(family) })));

  // A family name from a text or a record, without surrounding quotes and spaces.
  function cleanFamily(value) {
    const raw = value !== null && typeof value === 'object' ? value.family : value;
    if (typeof raw !== 'string') return '';
    // A style may hold a whole stack ("Courier New", monospace): its first family.
    return raw.split(',')[0].trim().replace(/^["']+|["']+$/g, '').trim();
  }

  const keyOf = (family) => family.toLowerCase();

  function unique(values) {
    if (!Array.isArray(values)) return [];
    const seen = new Set();
    const families = [];
    for (const value of values) {
      const family = cleanFamily(value);
      if (!family || seen.has(keyOf(family))) continue;
      seen.add(keyOf(family));
      families.push(family);
    }
    return families;
  }

  const BUNDLED_KEYS = new Set(FAMILIES.map(keyOf));

  function buildCatalog({ documentFonts, systemFonts, missingFonts } = {}) {
    const documentKeys = new Set(unique(documentFonts).map(keyOf));
    const systemKeys = new Set(unique(systemFonts).map(keyOf));
    const families = unique([...FAMILIES, ...unique(documentFonts), ...unique(systemFonts), ...unique(missingFonts)]);
    return Object.freeze(families.map((family) => {
      const key = keyOf(family);
      const bundled = BUNDLED_KEYS.has(key);
      const system = systemKeys.has(key);
      return Object.freeze({ family, bundled, system, document: documentKeys.has(key), missing: !bundled && !system });
    }));
  }

  function preserveFamily(value, fallback = DEFAULT_FAMILY) {
    return cleanFamily(value) || fallback;
  }

  // The platform facade's font listing; a host without one, or one that
  // fails, lists nothing.
  async function enumerateSystemFonts(host) {
    const listing = host && host.fonts && host.fonts.listSystemFonts;
    if (typeof listing !== 'function') return [];
    try {
      return unique(await listing.call(host.fonts));
    } catch {
      return [];
    }
  }

  return Object.freeze({ VERSION, BUNDLED, unique, buildCatalog, preserveFamily, enumerateSystemFonts });
});
