// Activity Author part: the Flow Designer overlay: boxes for the start, the
// steps, the auxiliary nodes and the finish, links drawn as curves from the
// output ports, dragging boxes and links, and the properties of a node.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const graph = parts.flowGraph;
  const { conditionLabel } = parts.conditions;
  const { NODE_ICONS } = parts.steps;

  const OVERLAY_ID = 'vemraActivityFlowDesigner';
  const SVG = 'http://www.w3.org/2000/svg';
  const SURFACE = Object.freeze({ width: 1600, height: 1200 });
  const HELP = 'Povucite čvor za promjenu položaja. Povucite izlazni gumb prema ciljnom čvoru za stvaranje veze. Koraci se i dalje uređuju u Activity Inspectoru.';
  const MESSAGE_KINDS = Object.freeze([{ value: 'text', label: 'Tekst' }, { value: 'audio', label: 'Audio' }, { value: 'video', label: 'Video' }, { value: 'image', label: 'Slika' }]);
  const NODE_TYPES = Object.freeze([['message', '+ Poruka'], ['wait', '+ Čekanje'], ['condition', '+ Uvjet']]);

  function createFlowDesigner(session) {
    const { doc, win } = session;
    const ui = session.controls;
    let overlay = null;
    let surface = null;
    let svg = null;
    let properties = null;
    let selected = '';
    let boxes = new Map();
    // The label of the field under a press in the properties panel, until the
    // press ends: a change of the field it leaves redraws the panel under it.
    let pressedField = '';

    const config = () => session.config;
    const layout = () => config().flowLayout;

    function build() {
      overlay = ui.el('div', 'vemra-flow-designer');
      overlay.id = OVERLAY_ID;
      overlay.setAttribute('role', 'dialog');
      // It covers the sheet: while it is open the keyboard stays inside it.
      overlay.setAttribute('aria-modal', 'true');
      overlay.setAttribute('aria-label', 'Activity Flow Designer');
      const head = ui.el('header', 'vemra-flow-head');
      const titles = ui.el('div', 'vemra-flow-titles');
      titles.append(ui.el('h2', 'vemra-author-title', 'Flow Designer'), ui.el('span', 'vemra-author-subtitle', 'Vizualni tok aktivnosti'));
      const tools = ui.el('div', 'vemra-flow-tools');
      tools.append(
        ...NODE_TYPES.map(([type, label]) => ui.button(label, () => addNode(type))),
        ui.button('Automatski raspored', () => commit(graph.autoLayout(config()))),
        ui.button('×', close, { title: 'Zatvori Flow Designer' }),
      );
      head.append(titles, tools);
      const main = ui.el('div', 'vemra-flow-main');
      const scroll = ui.el('div', 'vemra-flow-scroll');
      surface = ui.el('div', 'vemra-flow-surface');
      surface.style.width = `${SURFACE.width}px`;
      surface.style.height = `${SURFACE.height}px`;
      svg = doc.createElementNS(SVG, 'svg');
      svg.setAttribute('class', 'vemra-flow-links');
      svg.setAttribute('width', String(SURFACE.width));
      svg.setAttribute('height', String(SURFACE.height));
      surface.append(svg);
      scroll.append(surface);
      properties = ui.el('aside', 'vemra-flow-properties');
      properties.addEventListener('pointerdown', (event) => {
        pressedField = fieldLabelOf(event.target);
      });
      win.addEventListener('pointerup', () => {
        pressedField = '';
      }, true);
      main.append(scroll, properties);
      overlay.append(head, main, ui.el('p', 'vemra-flow-help', HELP));
      doc.body.append(overlay);
    }

    function commit(next) {
      session.update(next);
    }

    function addNode(type) {
      const added = graph.addNode(config(), type);
      selected = added.key;
      commit(added.config);
    }

    function bodyText(box) {
      if (box.type === 'step') return conditionLabel(box.step.condition);
      if (box.type === 'wait') return `${(Number(box.node.delayMs) / 1000).toFixed(1)} s`;
      if (box.type === 'condition') {
        const step = config().steps.find((entry) => entry.id === box.node.conditionRef);
        return step ? step.title : 'Uvjet';
      }
      if (box.type === 'message') {
        const type = (box.node.feedback && box.node.feedback.type) || 'text';
        return (MESSAGE_KINDS.find((kind) => kind.value === type) || MESSAGE_KINDS[0]).label;
      }
      return '';
    }

    function drawBox(box) {
      const position = layout()[box.key] || { x: 0, y: 0 };
      const element = ui.el('div', `vemra-flow-box type-${box.type}`);
      element.dataset.key = box.key;
      element.style.left = `${position.x}px`;
      element.style.top = `${position.y}px`;
      element.classList.toggle('selected', box.key === selected);
      const head = ui.el('div', 'vemra-flow-box-head');
      const mark = box.type === 'step' ? String(box.index + 1) : NODE_ICONS[box.type] || (box.type === 'start' ? '▶' : '■');
      head.append(ui.el('span', 'vemra-flow-box-mark', mark), ui.el('span', 'vemra-flow-box-title', box.title));
      element.append(head);
      const text = bodyText(box);
      if (text) element.append(ui.el('div', 'vemra-flow-box-body', text));
      if (box.ports.length) {
        const ports = ui.el('div', 'vemra-flow-ports');
        for (const port of box.ports) {
          const button = ui.el('button', `vemra-flow-port port-${port}`, graph.PORT_LABELS[port]);
          button.type = 'button';
          button.dataset.port = port;
          button.title = 'Povucite vezu prema ciljnom čvoru';
          button.addEventListener('pointerdown', (event) => startLink(event, box.key, port, button));
          ports.append(button);
        }
        element.append(ports);
      }
      head.addEventListener('pointerdown', (event) => startMove(event, box.key, element));
      element.addEventListener('click', (event) => {
        if (event.target.closest('.vemra-flow-port')) return;
        select(box.key);
      });
      return element;
    }

    // Centres in surface pixels, read from the laid-out page.
    function centreOf(element) {
      const frame = surface.getBoundingClientRect();
      const rect = element.getBoundingClientRect();
      const scale = frame.width / SURFACE.width || 1;
      return { x: (rect.left + rect.width / 2 - frame.left) / scale, y: (rect.top + rect.height / 2 - frame.top) / scale };
    }

    function pointerAt(event) {
      const frame = surface.getBoundingClientRect();
      const scale = frame.width / SURFACE.width || 1;
      return { x: (event.clientX - frame.left) / scale, y: (event.clientY - frame.top) / scale };
    }

    function path(d, className) {
      const node = doc.createElementNS(SVG, 'path');
      node.setAttribute('d', d);
      node.setAttribute('class', className);
      return node;
    }

    function drawLinks() {
      const defs = doc.createElementNS(SVG, 'defs');
      for (const tone of ['positive', 'negative', 'idle']) {
        const marker = doc.createElementNS(SVG, 'marker');
        marker.setAttribute('id', `vemra-flow-arrow-${tone}`);
        for (const [name, value] of [['viewBox', '0 0 10 10'], ['refX', '9'], ['refY', '5'], ['markerWidth', '7'], ['markerHeight', '7'], ['orient', 'auto-start-reverse']]) marker.setAttribute(name, value);
        marker.append(path('M 0 0 L 10 5 L 0 10 z', `vemra-flow-arrow ${tone}`));
        defs.append(marker);
      }
      const drawn = [defs];
      for (const link of graph.links(config())) {
        const from = boxes.get(link.from);
        const to = boxes.get(link.to);
        const port = from && from.querySelector(`[data-port="${link.port}"]`);
        if (!port || !to) continue;
        const d = graph.curvePath(centreOf(port), centreOf(to));
        drawn.push(path(d, 'vemra-flow-hit'));
        const line = path(d, `vemra-flow-link ${link.tone}`);
        line.setAttribute('marker-end', `url(#vemra-flow-arrow-${link.tone})`);
        line.dataset.from = link.from;
        line.dataset.port = link.port;
        line.dataset.to = link.to;
        drawn.push(line);
      }
      svg.replaceChildren(...drawn);
    }

    function draw() {
      if (!overlay || overlay.hidden) return;
      boxes = new Map();
      const elements = graph.graphNodes(config()).map((box) => {
        const element = drawBox(box);
        boxes.set(box.key, element);
        return element;
      });
      surface.replaceChildren(svg, ...elements);
      drawLinks();
      drawProperties();
    }

    function select(key) {
      selected = key;
      for (const [boxKey, element] of boxes) element.classList.toggle('selected', boxKey === key);
      drawProperties();
    }

    function startMove(event, key, element) {
      if (event.button !== 0) return;
      event.preventDefault();
      select(key);
      const start = { ...(layout()[key] || { x: 0, y: 0 }) };
      const origin = pointerAt(event);
      let position = start;
      const move = (moved) => {
        const at = pointerAt(moved);
        position = graph.dragPosition(start, at.x - origin.x, at.y - origin.y);
        element.style.left = `${position.x}px`;
        element.style.top = `${position.y}px`;
        drawLinks();
      };
      const up = () => {
        win.removeEventListener('pointermove', move);
        win.removeEventListener('pointerup', up);
        commit({ ...config(), flowLayout: { ...layout(), [key]: position } });
      };
      win.addEventListener('pointermove', move);
      win.addEventListener('pointerup', up);
    }

    function startLink(event, key, port, button) {
      if (event.button !== 0) return;
      event.preventDefault();
      event.stopPropagation();
      const from = centreOf(button);
      const preview = path('', 'vemra-flow-link preview');
      svg.append(preview);
      const move = (moved) => preview.setAttribute('d', graph.curvePath(from, pointerAt(moved), graph.DRAG_PREVIEW_OFFSET));
      const up = (released) => {
        win.removeEventListener('pointermove', move);
        win.removeEventListener('pointerup', up);
        preview.remove();
        const under = doc.elementFromPoint(released.clientX, released.clientY);
        const target = under && under.closest('.vemra-flow-box');
        if (!target || !surface.contains(target)) return;
        const next = graph.setPortTarget(config(), key, port, target.dataset.key);
        if (next === config()) return;
        commit(next);
        // The Author's branching fields follow the step it has selected.
        const shown = session.config.steps[session.selected];
        if (shown && graph.stepKey(shown.id) === key) session.selectStep(session.selected);
      };
      move(event);
      win.addEventListener('pointermove', move);
      win.addEventListener('pointerup', up);
    }

    function fieldLabelOf(target) {
      const field = target instanceof win.Element ? target.closest('.vemra-author-field') : null;
      const label = field && field.querySelector('.vemra-author-label');
      return label ? label.textContent : '';
    }

    function propertiesOf(box) {
      const note = (text) => ui.el('p', 'vemra-author-note', text);
      if (!box) return [note('Odaberite čvor.')];
      const title = ui.el('h3', 'vemra-author-section-title', box.title);
      if (box.type === 'start') return [title, note('Početni čvor može voditi na korak, poruku, čekanje, uvjet ili izravno na završetak.')];
      if (box.type === 'finish') return [title, note('Dolazak u ovaj čvor završava aktivnost.')];
      if (box.type === 'step') {
        return [title, note('Korak validira stanje Tallomy dokumenta. Detalje kriterija uređujte u Activity Inspectoru.'), ui.button('Uredi korak u Inspectoru', () => {
          session.selectStep(box.index);
          close();
        })];
      }
      return [title, ...nodeEditor(box.node)];
    }

    // The field being pressed keeps the press's focus through the redraw.
    function drawProperties() {
      const box = graph.graphNodes(config()).find((entry) => entry.key === selected);
      properties.replaceChildren(...propertiesOf(box));
      if (!pressedField) return;
      const field = [...properties.querySelectorAll('.vemra-author-field')].find((entry) => fieldLabelOf(entry) === pressedField);
      const control = field && field.querySelector('input, textarea, select');
      if (control) control.focus();
    }

    function nodeEditor(node) {
      const change = (changes) => commit(graph.updateNode(config(), node.id, changes));
      const name = ui.input(node.title);
      name.addEventListener('change', () => change({ title: name.value }));
      const fields = [ui.field('Naziv', name, true)];
      if (node.type === 'message') fields.push(...messageFields(node, change));
      if (node.type === 'wait') {
        const delay = ui.input(String(node.delayMs), 'number');
        delay.min = '0';
        delay.step = '100';
        delay.addEventListener('change', () => change({ delayMs: Math.max(0, Number(delay.value) || 0) }));
        fields.push(ui.field('Čekanje (ms)', delay, true));
      }
      if (node.type === 'condition') {
        const step = ui.select(config().steps.map((entry, index) => ({ value: entry.id, label: `${index + 1}. ${entry.title}` })), node.conditionRef);
        step.addEventListener('change', () => change({ conditionRef: step.value }));
        fields.push(ui.field('Provjeri kriterij koraka', step, true));
      }
      fields.push(ui.button('Izbriši čvor', () => {
        selected = '';
        commit(graph.deleteNode(config(), node.id));
      }));
      return fields;
    }

    // Switching to text drops the source; switching away drops the text.
    function messageFields(node, change) {
      const feedback = node.feedback && typeof node.feedback === 'object' ? node.feedback : { type: 'text', message: '' };
      const kind = ui.select(MESSAGE_KINDS, feedback.type);
      kind.addEventListener('change', () => {
        const { message, src, ...rest } = feedback;
        change({ feedback: kind.value === 'text' ? { ...rest, type: 'text', message: message || '' } : { ...rest, type: kind.value, src: src || '' } });
      });
      const content = feedback.type === 'text' ? ui.textarea(feedback.message || '', 3) : ui.input(feedback.src || '');
      content.addEventListener('change', () => change({ feedback: { ...feedback, [feedback.type === 'text' ? 'message' : 'src']: content.value } }));
      const fields = [ui.field('Vrsta', kind, true)];
      if (feedback.type !== 'text') {
        const items = config().media.filter((item) => item.kind === feedback.type).map((item) => ({ value: `media:${item.id}`, label: item.name }));
        const library = ui.select([{ value: '', label: '—' }, ...items], feedback.src || '');
        library.addEventListener('change', () => library.value && change({ feedback: { ...feedback, src: library.value } }));
        fields.push(ui.field('Medij iz biblioteke', library, true));
      }
      fields.push(ui.field('Sadržaj / izvor', content, true));
      return fields;
    }

    function open() {
      if (!overlay) build();
      overlay.hidden = false;
      const filled = graph.fillPositions(config());
      if (Object.keys(filled.flowLayout).length !== Object.keys(config().flowLayout).length) commit(filled);
      else draw();
    }

    function close() {
      if (overlay) overlay.hidden = true;
    }

    session.onRedraw(draw);
    return Object.freeze({ open, close, isOpen: () => Boolean(overlay && !overlay.hidden) });
  }

  parts.flowDesigner = Object.freeze({ createFlowDesigner, OVERLAY_ID });
})(typeof globalThis !== 'undefined' ? globalThis : this);
