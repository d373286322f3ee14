// The input: a mouse, a pen or a finger on the canvas (a point dragged, the
// view moved, two fingers pinching for the scale), the wheel, the keys
// (steps, scale, pan, text scale, undo and redo), and every control of the
// page wired to what it does (conecta), a file dropped on the page too.
// One of the page's scripts: volunt2.js says in what order they load and
// holds the state they share.
'use strict';

// ---------------------------------------------------------------------------
// Constants and the input's own state

const RADIO_ASA = 9;                // pick distance of a point, screen pixels (mouse)
const RADIO_ASA_TACTIL = 20;        // the same for a finger
const PASO_TECLADO = 40;            // Shift+arrow pan, screen pixels
const PASO_RUEDA = 100;             // wheel scroll per scale step, pixels
const DESVIO_DEDO = 48;             // a point dragged by a finger sits this far above it, CSS px
const UMBRAL_DEDO = 8;              // a finger moves this far before the point it holds follows, CSS px

const dedos = new Map();      // the fingers on the canvas: pointer id -> [x, y] (canvas's own px)
let rueda = 0;                // wheel scroll not yet turned into a scale step, pixels

// ---------------------------------------------------------------------------
// Pointer, wheel and keys

function asaEn(sx, sy, radio) {
   let mejor = null, dist = radio;
   const prueba = (cual, p) => {
      const s = aPantalla(p[0], p[1]);
      const d = Math.hypot(s[0] - sx, s[1] - sy);
      if (d <= dist) {
         dist = d;
         mejor = cual;
      }
   };
   for (let i = 0; i < verticesEditables(); i++) prueba(i, lista[i]);
   prueba('P0', p0);
   prueba('P1', p1);
   return mejor;
}

// The event's point in the canvas's own pixels (inside its border).
function posicion(ev) {
   const r = vista.getBoundingClientRect();
   const x = ev.clientX - r.left - vista.clientLeft, y = ev.clientY - r.top - vista.clientTop;
   return [x * vista.width / Math.max(1, vista.clientWidth), y * vista.height / Math.max(1, vista.clientHeight)];
}

// The canvas's own pixels in a CSS pixel (the canvas is sized to whole CSS
// pixels: about 1).
function pixelesPorCss() {
   return vista.height / Math.max(1, vista.clientHeight);
}

// A press on a point drags it; elsewhere it moves the view. A second finger
// turns the touch into a pinch (alPellizco).
function alPulsar(ev) {
   if (!N) return;
   vista.focus();
   const [sx, sy] = posicion(ev);
   vista.setPointerCapture(ev.pointerId);
   ev.preventDefault();
   const tactil = ev.pointerType === 'touch';
   if (tactil) {
      dedos.set(ev.pointerId, [sx, sy]);
      if (dedos.size === 2) empiezaPellizco();
      if (dedos.size >= 2) return;
   }
   const cual = asaEn(sx, sy, tactil ? RADIO_ASA_TACTIL : RADIO_ASA);
   if (cual !== null) {
      seleccion = cual;
      arrastre = { tipo: 'punto', cual: cual, guardado: false, id: ev.pointerId, tactil: tactil,
                   sx: sx, sy: sy, suelto: !tactil, dedo: null };
      actualiza();
   } else {
      arrastre = { tipo: 'vista', sx: sx, sy: sy, dx: despX, dy: despY, id: ev.pointerId };
   }
}

function alMover(ev) {
   const [sx, sy] = posicion(ev);
   if (dedos.has(ev.pointerId)) dedos.set(ev.pointerId, [sx, sy]);
   if (arrastre && arrastre.tipo === 'pellizco') {
      if (dedos.has(ev.pointerId)) alPellizco();
      ev.preventDefault();
      return;
   }
   // A point under a finger sits DESVIO_DEDO above it, clear of the finger,
   // once the finger has moved UMBRAL_DEDO (a tap only picks the point); a
   // mouse's or a pen's point stays under it.
   let px = sx, py = sy;
   const punto = arrastre && arrastre.id === ev.pointerId && arrastre.tipo === 'punto' ? arrastre : null;
   if (punto && punto.tactil) {
      if (!punto.suelto && Math.hypot(sx - punto.sx, sy - punto.sy) < UMBRAL_DEDO * pixelesPorCss()) return;
      punto.suelto = true;
      punto.dedo = [sx, sy];
      py = sy - DESVIO_DEDO * pixelesPorCss();
   }
   if (N) {
      const [x, y] = aLienzo(px, py);
      $('puntero').textContent = '(' + x + ', ' + y + ')';
   }
   if (!arrastre || arrastre.id !== ev.pointerId) return;
   if (punto) {
      const [x, y] = aLienzo(px, py);
      const ahora = coordenadas(punto.cual);
      if (ahora[0] === x && ahora[1] === y) {
         pideDibujo();   // the finger's mark follows
         return;
      }
      if (!punto.guardado) {
         guardaHistoria();
         punto.guardado = true;
      }
      mueve(punto.cual, x, y);
   } else {
      const x = Math.round(arrastre.dx - (sx - arrastre.sx) / escala);
      const y = Math.round(arrastre.dy - (sy - arrastre.sy) / escala);
      if (x !== despX || y !== despY) ponVista(escala, x, y);
   }
   ev.preventDefault();
}

function alSoltar(ev) {
   const eraDedo = dedos.delete(ev.pointerId);
   if (arrastre && arrastre.tipo === 'pellizco') {
      if (!eraDedo) return;
      if (dedos.size >= 2) empiezaPellizco();
      else {
         // The finger left goes on moving the view from where it is.
         const [id, [sx, sy]] = dedos.entries().next().value;
         arrastre = { tipo: 'vista', sx: sx, sy: sy, dx: despX, dy: despY, id: id };
      }
      return;
   }
   if (arrastre && arrastre.id === ev.pointerId) {
      arrastre = null;
      pideDibujo();   // without the finger's mark
   }
   if (!arrastre && encuadrePendiente) {
      encuadrePendiente = false;
      if (vistaEncuadrada) encuadra();
   }
}

// Two fingers: their spread sets the scale, the nearest of the view's
// scales to the spread's ratio times the scale they found (the core draws
// whole scale steps), and the canvas point first under their middle stays
// under it, so that moving both moves the view. A point that the first
// finger was dragging goes back where it was: two fingers move the view,
// not the case.
function empiezaPellizco() {
   if (arrastre && arrastre.tipo === 'punto' && arrastre.guardado) {
      ponCaso(historia.pop());
      calcula();
      actualiza();
   }
   const [a, b] = dedos.values();
   const mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2;
   arrastre = { tipo: 'pellizco', abertura: Math.max(1, Math.hypot(a[0] - b[0], a[1] - b[1])), escala: escala,
                wx: mx / escala + despX, wy: my / escala + despY };
}

function alPellizco() {
   const [a, b] = dedos.values();
   const mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2;
   const buscada = Math.log2(arrastre.escala * Math.hypot(a[0] - b[0], a[1] - b[1]) / arrastre.abertura);
   let nueva = escala;
   for (const e of ESCALAS)
      if (Math.abs(Math.log2(e) - buscada) < Math.abs(Math.log2(nueva) - buscada)) nueva = e;
   const x = Math.round(arrastre.wx - mx / nueva), y = Math.round(arrastre.wy - my / nueva);
   if (nueva === escala && x === despX && y === despY) return;
   ponVista(nueva, x, y);
}

// One scale step per notch of a wheel (100 pixels of scroll); a touchpad's
// many small deltas add up to it.
function alRueda(ev) {
   ev.preventDefault();
   const porLinea = ev.deltaMode === 1 ? 33 : ev.deltaMode === 2 ? 100 : 1;
   rueda += ev.deltaY * porLinea;
   if (Math.abs(rueda) < PASO_RUEDA) return;
   const [sx, sy] = posicion(ev);
   cambiaEscala(rueda < 0 ? 1 : -1, sx, sy);
   rueda = 0;
}

function enCampo(el) {
   return el && (el.tagName === 'INPUT' || el.tagName === 'SELECT' || el.tagName === 'TEXTAREA');
}

// Whether the focus is in a field whose text is being edited (a number, the
// practice's answer), not on a box, a menu or a read-only field.
const TIPOS_TEXTO = ['text', 'number', 'search', 'url', 'tel', 'email', 'password'];
function editaTexto(el) {
   if (!el) return false;
   if (el.isContentEditable) return true;
   if (el.tagName === 'TEXTAREA') return !el.readOnly && !el.disabled;
   return el.tagName === 'INPUT' && TIPOS_TEXTO.includes(el.type) && !el.readOnly && !el.disabled;
}

// The letter of a Ctrl shortcut, in lower case: the key's own, or where the
// layout writes no Latin letter there (Cyrillic, Greek) the key's place.
function letraAtajo(ev) {
   const k = ev.key && ev.key.length === 1 ? ev.key.toLowerCase() : '';
   if (k >= 'a' && k <= 'z') return k;
   return ev.code && /^Key[A-Z]$/.test(ev.code) ? ev.code.slice(3).toLowerCase() : '';
}

function alTeclear(ev) {
   if (!$('error').hidden) {
      if (ev.key === 'Escape' || ev.key === 'Enter') {
         cierraError();
         ev.preventDefault();
      }
      return;
   }
   // Undo and redo of the case: Ctrl (Cmd on a Mac) with Z, Y or Shift+Z,
   // wherever the focus is but in a text field being edited, whose own undo
   // (of what was typed in it) is left to it.
   const ctrl = ev.ctrlKey || ev.metaKey;
   const letra = ctrl && !ev.altKey ? letraAtajo(ev) : '';
   if ((letra === 'z' || letra === 'y') && !editaTexto(ev.target)) {
      if (letra === 'z' && !ev.shiftKey) deshaz();
      else rehaz();
      ev.preventDefault();
      return;
   }
   if (enCampo(ev.target) || ctrl || ev.altKey) return;
   if (ev.shiftKey && ev.key.startsWith('Arrow')) {
      const d = PASO_TECLADO / escala;
      if (ev.key === 'ArrowLeft') despX -= d;
      if (ev.key === 'ArrowRight') despX += d;
      if (ev.key === 'ArrowUp') despY -= d;
      if (ev.key === 'ArrowDown') despY += d;
      vistaMovida();
   } else if (ev.key === 'ArrowRight') irAPaso(paso + 1);
   else if (ev.key === 'ArrowLeft') irAPaso(paso - 1);
   else if (ev.key === 'Home') irAPaso(0);
   else if (ev.key === 'End') irAPaso(ultimoPaso());
   else if (ev.key === 'f' || ev.key === 'F') encuadra();
   else if (ev.key === 't' || ev.key === 'T') fijaEscalaTexto(3 - escalaTexto);
   else if (ev.key === '+' || ev.key === '=') cambiaEscala(1);
   else if (ev.key === '-') cambiaEscala(-1);
   else return;
   ev.preventDefault();
}

// ---------------------------------------------------------------------------
// The controls

// Every button, box and field of the page to what it does, and the
// canvas's, the document's and the window's events to their handlers.
function conecta() {
   $('inicio').onclick = () => irAPaso(0);
   $('anterior').onclick = () => irAPaso(paso - 1);
   $('siguiente').onclick = () => irAPaso(paso + 1);
   $('final').onclick = () => irAPaso(ultimoPaso());
   $('deshacer').onclick = deshaz;
   $('rehacer').onclick = rehaz;
   $('acercar').onclick = () => cambiaEscala(1);
   $('alejar').onclick = () => cambiaEscala(-1);
   $('rotulos').onchange = pideDibujo;
   $('texto-doble').onchange = (ev) => fijaEscalaTexto(ev.target.checked ? 2 : 1);
   $('practicar').onchange = (ev) => cambiaPractica(ev.target.checked);
   $('copiar-enlace').onclick = copiaEnlace;
   $('nuevo-ejercicio').onclick = nuevoEjercicio;
   $('encuadrar').onclick = encuadra;
   $('reproducir').onclick = conmutaReproduccion;
   $('practica-forma').onsubmit = (ev) => {
      ev.preventDefault();
      contesta($('practica-respuesta').value);
   };
   $('practica-pista').onclick = () => {
      const q = preguntaAbierta(paso);
      if (q < 0) return;
      pistaVista = L.pista(paso, q);
      actualiza();
   };
   $('practica-ver').onclick = () => {
      L.muestraPaso(paso);
      correccionVista = null;
      pistaVista = '';
      claveTira = '';
      actualiza();
   };
   $('error-vale').onclick = cierraError;
   $('abrir').onclick = () => $('fichero').click();
   $('fichero').onchange = (ev) => {
      if (ev.target.files.length) leeFichero(ev.target.files[0]);
      ev.target.value = '';
   };
   $('ejemplos').onchange = (ev) => {
      if (ev.target.value) cargaRuta('/ejemplos/' + ev.target.value, ev.target.value);
   };
   $('descargar').onclick = () => descarga(new Blob([textoCaso()], { type: 'text/plain' }), nombreDescarga('.txt'));
   $('imagen').onclick = guardaImagen;
   $('todos-pasos').onclick = guardaTodosLosPasos;
   $('punto').onchange = (ev) => {
      const v = ev.target.value;
      seleccion = v === 'P0' || v === 'P1' ? v : Number(v);
      actualiza();
   };
   const alEditar = () => {
      // An empty or half-typed field ("-") is no number yet: nothing moves.
      const x = $('punto-x').valueAsNumber, y = $('punto-y').valueAsNumber;
      if (!Number.isFinite(x) || !Number.isFinite(y)) return;
      const p = coordenadas(seleccion);
      if (p[0] === Math.trunc(x) && p[1] === Math.trunc(y)) return;
      guardaHistoria();
      mueve(seleccion, x, y);
   };
   $('punto-x').oninput = alEditar;
   $('punto-y').oninput = alEditar;
   $('insertar').onclick = inserta;
   $('borrar').onclick = borra;

   vista.addEventListener('pointerdown', alPulsar);
   vista.addEventListener('pointermove', alMover);
   vista.addEventListener('pointerup', alSoltar);
   vista.addEventListener('pointercancel', alSoltar);
   vista.addEventListener('wheel', alRueda, { passive: false });
   document.addEventListener('keydown', alTeclear);
   window.addEventListener('resize', pideDibujo);
   new ResizeObserver(alCambiarTamano).observe(vista);
   new ResizeObserver(muestraDecision).observe($('detalle'));

   // A file dropped anywhere on the page.
   let dentro = 0;
   document.addEventListener('dragenter', (ev) => { ev.preventDefault(); dentro++; $('soltar').hidden = false; });
   document.addEventListener('dragleave', () => { if (--dentro <= 0) { dentro = 0; $('soltar').hidden = true; } });
   document.addEventListener('dragover', (ev) => ev.preventDefault());
   document.addEventListener('drop', (ev) => {
      ev.preventDefault();
      dentro = 0;
      $('soltar').hidden = true;
      if (ev.dataTransfer && ev.dataTransfer.files.length) leeFichero(ev.dataTransfer.files[0]);
   });
}
