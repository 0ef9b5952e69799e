// CONVERT: units of measure with SI and binary prefixes, and temperatures.
// Results are cleaned to 15 significant digits: factors like 5/9 leave binary
// residue (100 C would otherwise be 211.99999999999997 F).
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('convert', function (lib) {
    const { ERR } = lib;
    const { toSignificant15 } = parts.decimalRounding;

    // [scale to kelvin, offset]
    const TEMPERATURES = {
      C: [1, 273.15],
      cel: [1, 273.15],
      F: [5 / 9, 273.15 - (32 * 5) / 9],
      fah: [5 / 9, 273.15 - (32 * 5) / 9],
      K: [1, 0],
      kel: [1, 0],
      Rank: [5 / 9, 0],
      Reau: [1.25, 273.15],
    };

    // group -> unit names (space-separated aliases) and factors in the group's base unit.
    const GROUPS = {
      mass: [
        ['g', 0.001], ['kg', 1], ['lbm', 0.45359237], ['ozm', 0.028349523125], ['grain', 0.00006479891],
        ['sg', 14.5939029372], ['ton', 907.18474], ['shweight cwt', 45.359237], ['uk_ton LTON brton', 1016.0469088],
        ['uk_cwt lcwt hweight', 50.80234544], ['stone', 6.35029318], ['u', 1.6605390666e-27],
      ],
      distance: [
        ['m', 1], ['mi', 1609.344], ['Nmi', 1852], ['in', 0.0254], ['ft', 0.3048], ['yd', 0.9144], ['ang', 1e-10],
        ['ell', 1.143], ['ly', 9.4607304725808e15], ['pc parsec', 3.085677581491367e16], ['Picapt Pica', 0.0254 / 72],
        ['pica', 0.0254 / 6], ['survey_mi', 1609.34721869444],
      ],
      time: [['sec s', 1], ['mn min', 60], ['hr', 3600], ['day d', 86400], ['yr', 31557600]],
      pressure: [['Pa p', 1], ['atm at', 101325], ['mmHg', 133.322387415], ['Torr', 101325 / 760], ['psi', 6894.757293168]],
      force: [['N', 1], ['dyn dy', 1e-5], ['lbf', 4.4482216152605]],
      energy: [
        ['J', 1], ['e', 1e-7], ['c', 4.184], ['cal', 4.1868], ['eV ev', 1.602176634e-19], ['Wh wh', 3600],
        ['HPh hh', 2684519.5377], ['flb', 1.3558179483314], ['BTU btu', 1055.05585262],
      ],
      power: [['W w', 1], ['HP h', 745.6998715823], ['PS', 735.49875]],
      magnetism: [['T', 1], ['ga', 1e-4]],
      volume: [
        ['l L lt', 1e-3], ['m3 m^3', 1], ['tsp', 4.92892159375e-6], ['tspm', 5e-6], ['tbs', 14.78676478125e-6],
        ['oz', 29.5735295625e-6], ['cup', 236.5882365e-6], ['pt us_pt', 473.176473e-6], ['uk_pt', 568.26125e-6],
        ['qt', 0.000946352946], ['uk_qt', 0.0011365225], ['gal', 0.003785411784], ['uk_gal', 0.00454609],
        ['ft3 ft^3', 0.028316846592], ['in3 in^3', 1.6387064e-5], ['yd3 yd^3', 0.764554857984],
        ['barrel', 158.987294928e-3],
      ],
      area: [
        ['m2 m^2', 1], ['ar', 100], ['ha', 1e4], ['uk_acre', 4046.8564224], ['us_acre', 4046.87260987425],
        ['ft2 ft^2', 0.09290304], ['in2 in^2', 0.00064516], ['yd2 yd^2', 0.83612736], ['mi2 mi^2', 2589988.110336],
      ],
      speed: [['m/s m/sec', 1], ['m/h m/hr', 1 / 3600], ['mph', 0.44704], ['kn', 1852 / 3600]],
      information: [['bit', 1], ['byte', 8]],
    };

    const UNITS = new Map();
    for (const [group, rows] of Object.entries(GROUPS)) {
      for (const [names, factor] of rows) for (const name of names.split(' ')) UNITS.set(name, { group, factor });
    }

    const BINARY_PREFIXES = [
      ['Yi', 2 ** 80], ['Zi', 2 ** 70], ['Ei', 2 ** 60], ['Pi', 2 ** 50],
      ['Ti', 2 ** 40], ['Gi', 2 ** 30], ['Mi', 2 ** 20], ['Ki', 2 ** 10],
    ];
    const DECIMAL_PREFIXES = [
      ['da', 10], ['Y', 1e24], ['Z', 1e21], ['E', 1e18], ['P', 1e15], ['T', 1e12], ['G', 1e9], ['M', 1e6],
      ['k', 1e3], ['h', 100], ['d', 0.1], ['c', 0.01], ['m', 0.001], ['u', 1e-6], ['n', 1e-9], ['p', 1e-12],
      ['f', 1e-15], ['a', 1e-18], ['z', 1e-21], ['y', 1e-24],
    ];
    // Base units that take a decimal prefix, with the power the prefix is raised to.
    const PREFIXABLE = {
      g: 1, m: 1, l: 1, L: 1, Pa: 1, N: 1, J: 1, W: 1, T: 1, bit: 1, byte: 1, m2: 2, 'm^2': 2, m3: 3, 'm^3': 3,
    };

    function prefixed(name, prefixes, accepts) {
      for (const [prefix, factor] of prefixes) {
        if (!name.startsWith(prefix)) continue;
        const base = name.slice(prefix.length);
        const power = accepts(base);
        if (power) return { group: UNITS.get(base).group, factor: UNITS.get(base).factor * factor ** power };
      }
      return null;
    }

    function resolveUnit(name) {
      if (UNITS.has(name)) return UNITS.get(name);
      const binary = prefixed(name, BINARY_PREFIXES, (base) => (base === 'bit' || base === 'byte' ? 1 : 0));
      return binary || prefixed(name, DECIMAL_PREFIXES, (base) => PREFIXABLE[base] || 0);
    }

    function isTemperature(name) {
      return Object.prototype.hasOwnProperty.call(TEMPERATURES, name);
    }

    function convert(args, ev) {
      const [number, from, to] = args.map((arg) => ev.scalar(arg));
      const error = lib.firstError([number, from, to]);
      if (error) return error;
      const n = lib.toNumber(number);
      if (typeof n !== 'number') return n;
      if (typeof from !== 'string' || typeof to !== 'string') return ERR.VALUE;
      if (isTemperature(from) || isTemperature(to)) {
        if (!isTemperature(from) || !isTemperature(to)) return ERR.NA;
        const [scaleFrom, offsetFrom] = TEMPERATURES[from];
        const [scaleTo, offsetTo] = TEMPERATURES[to];
        return toSignificant15((n * scaleFrom + offsetFrom - offsetTo) / scaleTo);
      }
      const source = resolveUnit(from);
      const target = resolveUnit(to);
      if (!source || !target || source.group !== target.group) return ERR.NA;
      return toSignificant15((n * source.factor) / target.factor);
    }

    return [{ name: 'CONVERT', minArgs: 3, maxArgs: 3, call: convert }];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
