// Activity runtime part: the participant's log as JSON and as CSV.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  const CSV_COLUMNS = Object.freeze(['id', 'timestamp', 'elapsedMs', 'type', 'stepId', 'stepIndex', 'attempt', 'success', 'durationMs', 'label', 'sheetName', 'cell', 'reason']);

  function exportFileName(config, state, extension) {
    const { filterId } = parts.ids;
    return [config.activityId, state.participantId, state.sessionId].map(filterId).join('-') + '.' + extension;
  }

  function jsonPayload(config, state, nowIso, workbook) {
    const payload = {
      kind: 'vemra-tallomy-activity-log',
      exportedAt: nowIso,
      engineVersion: parts.progress.ENGINE_VERSION,
      activity: { id: config.activityId, version: config.version, title: config.title },
      participantId: state.participantId,
      sessionId: state.sessionId,
      startedAt: state.startedAt,
      completedAt: state.completedAt,
      steps: state.steps,
      events: state.events,
    };
    if (config.settings.includeWorkbookInExport) payload.workbook = workbook;
    return payload;
  }

  function csvField(value) {
    if (value === undefined || value === null) return '""';
    const text = typeof value === 'string' ? root.VemraCsvExport.inertText(value) : JSON.stringify(value);
    return '"' + text.replace(/"/g, '""') + '"';
  }

  function csvCell(event) {
    const active = event.activeCell;
    return active && typeof active === 'object' && active.a1 ? active.a1 : event.cell;
  }

  function csvText(events) {
    const rows = [CSV_COLUMNS.map(csvField).join(',')];
    for (const event of events) {
      rows.push(CSV_COLUMNS.map((column) => csvField(column === 'cell' ? csvCell(event) : event[column])).join(','));
    }
    return rows.join('\n');
  }

  parts.exports = Object.freeze({ CSV_COLUMNS, exportFileName, jsonPayload, csvText });
})(typeof globalThis !== 'undefined' ? globalThis : this);
