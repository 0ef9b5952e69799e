__vemraE2e.scenario(async function (t) {
  const layer = window.VemraKovenaPackageBrowser;
  const schema = window.VemraKovenaSchema;
  const options = {
    schema: 'vemra.tallomy',
    version: 1,
    mime: 'application/vnd.vemra.tallomy+zip',
    app: 'Vemra Tallomy',
    kind: 'spreadsheet',
    contentPath: 'workbook.json',
  };
  const types = function (result) { return result.authorship.events.map(function (event) { return event.type; }).join(','); };

  const model = new window.VemraWorkbookModel.WorkbookModel();
  model.setRaw(model.sheets[0], 0, 0, '12,5');
  model.setRaw(model.sheets[0], 1, 0, '=A1*2');
  const content = schema.normalize('tallomy', model.toJSON());

  // The first save makes the real identity and seals with it in the host.
  const first = await layer.build(content, Object.assign({}, options, {
    title: model.title,
    studentOwnerMode: 'required',
    studentOwner: { firstName: 'Ana', lastName: 'Kos' },
    eventType: 'create-and-save',
  }));
  const identity = await window.hostBridge.invoke('evidence_identity', { signerId: null });
  t.check('first save sealed with the host identity',
    first.verification.status === 'verified' && first.manifest.evidence.signerId === identity.signerId &&
      first.authorship.studentOwner.signerId === identity.signerId,
    JSON.stringify(first.verification));
  t.check('first save records the owner and the creation', types(first) === 'student-owner-locked,create-and-save', types(first));

  // Saved again from its own bytes: the project and log carry over.
  const second = await layer.build(first.content, Object.assign({}, options, {
    previousBytes: first.buffer,
    title: model.title,
    studentOwnerMode: 'required',
    eventType: 'save',
  }));
  t.check('second save keeps the project and adds one event',
    second.manifest.projectId === first.manifest.projectId && types(second) === 'student-owner-locked,create-and-save,save',
    types(second));

  // Reopened and loaded into a model, the workbook reads as it was written.
  const reopened = await layer.inspect(second.buffer);
  const loaded = new window.VemraWorkbookModel.WorkbookModel(schema.migrate('tallomy', reopened.content).content);
  t.check('reopened package verifies and loads',
    reopened.verification.status === 'verified' && loaded.getCell(loaded.sheets[0], 1, 0).f === '=A1*2',
    JSON.stringify(reopened.verification));
});
