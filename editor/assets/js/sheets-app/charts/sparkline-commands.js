// Inserting, changing and clearing sparklines: the checks in order, each
// change one undoable step. The dialog reads its fields into the settings
// these commands take.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MESSAGES = Object.freeze({
    incompatible: { en: 'Data and location ranges are not compatible.', hr: 'Raspon podataka i raspon lokacije nisu usklađeni.', sl: 'Obseg podatkov in obseg mesta nista združljiva.' },
    dates: {
      en: 'Date range must be one row or column with the same number of points as every source range.',
      hr: 'Raspon datuma mora biti jedan redak ili stupac s jednakim brojem točaka kao svaki izvorni raspon.',
      sl: 'Obseg datumov mora biti ena vrstica ali stolpec z enakim številom točk kot vsak izvorni obseg.',
    },
    axis: {
      en: 'Custom vertical minimum and maximum must be valid numbers, and minimum must be lower than maximum.',
      hr: 'Prilagođeni okomiti minimum i maksimum moraju biti brojevi, a minimum manji od maksimuma.',
      sl: 'Prilagojeni navpični najmanjši in največji vrednosti morata biti števili, najmanjša pa manjša od največje.',
    },
    occupied: { en: 'A destination cell already contains data or another sparkline.', hr: 'Odredišna ćelija već sadrži podatke ili drugi minigraf.', sl: 'Ciljna celica že vsebuje podatke ali drug minigraf.' },
    noSparkline: { en: 'Select a cell that contains a sparkline.', hr: 'Odaberite ćeliju koja sadrži minigraf.', sl: 'Izberite celico, ki vsebuje minigraf.' },
    noneSelected: { en: 'The selection contains no sparklines.', hr: 'Odabir ne sadrži minigrafove.', sl: 'Izbor ne vsebuje minigrafov.' },
  });

  // The group settings a dialog edits (everything but the items and ranges).
  const SETTING_KEYS = Object.freeze([
    'type', 'showMarkers', 'showHigh', 'showLow', 'showFirst', 'showLast', 'showNegative', 'showAxis', 'displayHidden',
    'emptyCells', 'minAxisType', 'maxAxisType', 'manualMin', 'manualMax', 'lineWeight', 'seriesColor', 'negativeColor',
  ]);

  const pointCount = (range) => (range.minRow === range.maxRow ? range.maxCol - range.minCol + 1 : range.minCol === range.maxCol ? range.maxRow - range.minRow + 1 : 0);

  parts.push(function installSparklineCommands(app) {
    const state = app.state;
    const message = (key) => MESSAGES[key][state.language] || MESSAGES[key].en;
    const ordered = (range) => app.orderedRange(range);
    const rangeOf = (text) => app.parseA1Range(text);

    function manualValue(kind, text) {
      if (kind !== 'custom') return { ok: true, value: null };
      const number = app.readTypedNumber(text);
      return { ok: number !== null, value: number };
    }

    // The date range to store, or a failure; null when the date axis is off.
    function dateRangeOf(settings, group, items) {
      if (!settings.dateAxis) return { range: null, sheetId: '' };
      const sheet = state.workbook.activeSheet();
      const foreign = group && group.dateRange && group.dateSheetId && group.dateSheetId !== sheet.id;
      const range = foreign ? group.dateRange : rangeOf(settings.dateText);
      const count = range ? pointCount(ordered(range)) : 0;
      if (!count || items.some((item) => pointCount(ordered(item.sourceRange)) !== count)) return null;
      return { range, sheetId: foreign ? group.dateSheetId : sheet.id };
    }

    // Checks and applies dialog settings; returns '', the message for the dialog, or null when protection refused it.
    app.applySparklineSettings = function (settings) {
      if (!app.ensureEditable('editCells')) return null;
      const sheet = state.workbook.activeSheet();
      const group = settings.groupId ? state.workbook.sparklineGroupById(sheet, settings.groupId) : null;
      const data = group ? null : rangeOf(settings.dataText);
      const location = group ? null : rangeOf(settings.locationText);
      const items = group ? group.items : data && location ? app.sparklineItemsFromRanges(data, location, sheet.id) : null;
      if (!items || !items.length) return message('incompatible');
      const dates = dateRangeOf(settings, group, items);
      if (!dates) return message('dates');
      const min = manualValue(settings.minAxisType, settings.manualMin);
      const max = manualValue(settings.maxAxisType, settings.manualMax);
      if (!min.ok || !max.ok || (settings.minAxisType === 'custom' && settings.maxAxisType === 'custom' && !(min.value < max.value))) return message('axis');
      if (!group && !app.sparklineLocationsFree(sheet, items, data)) return message('occupied');
      const patch = {};
      for (const key of SETTING_KEYS) if (key in settings) patch[key] = settings[key];
      Object.assign(patch, { manualMin: min.value, manualMax: max.value, dateAxis: Boolean(settings.dateAxis), dateRange: dates.range, dateSheetId: dates.sheetId });
      try {
        app.mutateWorkbook(group ? 'Sparkline settings' : 'Insert sparklines', () => {
          if (group) state.workbook.updateSparklineGroup(sheet, group.id, patch);
          else if (!state.workbook.addSparklineGroup(sheet, { ...patch, items })) throw new Error('sparkline group refused');
        });
      } catch {
        return message('occupied');
      }
      return '';
    };

    // Removes the sparklines in the selected ranges as one step.
    app.clearSelectedSparklines = function () {
      if (!app.ensureEditable('editCells')) return false;
      const sheet = state.workbook.activeSheet();
      const ranges = app.selectedRanges().map(ordered);
      const inside = (range) => (sheet.sparklines || []).reduce((count, group) => count + group.items.filter(({ location: { row, col } }) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol).length, 0);
      if (!ranges.some((range) => inside(range) > 0)) {
        app.showToast(message('noneSelected'), 'info');
        return false;
      }
      app.mutateWorkbook('Clear sparklines', () => {
        for (const range of ranges) state.workbook.removeSparklinesInRange(sheet, range);
      });
      return true;
    };

    // The group of the sparkline in the active cell, or the information toast.
    app.activeSparklineGroup = function () {
      const found = app.sparklineAt(state.workbook.activeSheet(), state.activeCell.row, state.activeCell.col);
      if (!found) app.showToast(message('noSparkline'), 'info');
      return found ? found.group : null;
    };

  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
