// What another program offers on the X clipboard (real_clipboard_offer.sh
// runs xclip), read by the host: the page's query names the offer.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const offer = new URLSearchParams(location.search).get('offer');
  const answer = await window.hostBridge.invoke('clipboard_read', {});
  const text = answer.content instanceof Uint8Array ? new TextDecoder().decode(answer.content) : null;
  const toast = () => document.getElementById('toast').textContent;
  async function paste() {
    document.getElementById('toast').textContent = '';
    await window.hostBridge.invoke('e2e_keys', { key: 'v', control: true });
  }
  if (offer === 'html') {
    t.check('HTML alone is offered to the page as HTML',
      answer.flavour === 'html' && text === '<table><tr><td>Ana</td><td>5</td></tr><tr><td>Ivo</td><td>7</td></tr></table>',
      JSON.stringify({ flavour: answer.flavour, text }));
  } else if (offer === 'nul') {
    t.check('text holding a NUL comes whole', answer.flavour === 'text' && text === 'left\u0000right\tB1\nA2\tB2', JSON.stringify(text));
  } else if (offer === 'large') {
    t.check('120 MB of text is refused while it is read',
      answer.flavour === 'text' && answer.refused === 'too-large' && answer.limit === 64 * 1024 * 1024 && !('content' in answer),
      JSON.stringify(answer));
    await paste();
    t.check('Ctrl+V says the clipboard holds more than a paste takes',
      await t.until(() => toast() === 'The clipboard holds more than 64 MB, more than a paste takes.'), toast());
    const text = await window.hostBridge.invoke('clipboard_read_text', {}).then(() => '', (error) => String(error));
    t.check('the text command refuses it too', text === 'The clipboard holds more than 64 MB of text, more than a paste takes.', text);
  } else {
    t.check('the offer is named', false, String(offer));
  }
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
