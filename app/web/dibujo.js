// The view: the core's picture of the step (which the core draws into its
// buffer of colour numbers) painted on the canvas through the palette, pixel
// for pixel as the program draws it; the edit ring on the layer above; the
// strip of the parameter t (SVG); the scale, the offset, the fit
// ("Encuadrar") and the text scale ("Texto 2×").
// One of the page's scripts: volunt2.js says in what order they load and
// holds the state they share.
'use strict';

// ---------------------------------------------------------------------------
// Constants, colours and the view's own state

const TAM_LIENZO = 2048;            // the world canvas, canvas pixels
const ESCALAS = [0.25, 0.5, 1, 2, 4, 8];
const MARGEN_VISTA = 32;            // canvas always in view, screen pixels

// The colours of the view: the core's colour numbers as the working palette
// shows them (web_color_tinta), and the grey beyond the canvas, as RGBA
// words (red in the low byte).
function rgba(r, g, b) { return (0xFF000000 | (b << 16) | (g << 8) | r) >>> 0; }

// Fills the core's palette that paints the view (web_paleta, 256 words)
// from the core's colours; enlaza calls it once.
function llenaPaleta(M, colorTinta) {
   const paleta = new Uint32Array(M.HEAPU8.buffer, N.paleta, 256);
   paleta.fill(rgba(0x66, 0x66, 0x66));   // beyond the canvas
   const n = M.cwrap('web_num_tintas', 'number', [])();
   for (let t = 0; t < n; t++) {
      const c = colorTinta(t);
      paleta[t] = rgba(c >> 16, (c >> 8) & 255, c & 255);
   }
}

let tamanoVisto = '';         // the canvas's size (CSS px) the view was last fitted or kept for

// ---------------------------------------------------------------------------
// The view

function ajustaTamano() {
   const w = Math.max(1, Math.floor(vista.clientWidth));
   const h = Math.max(1, Math.floor(vista.clientHeight));
   if (vista.width !== w || vista.height !== h) {
      vista.width = capa.width = w;
      vista.height = capa.height = h;
   }
}

// Screen point of a canvas point: the centre of the screen pixel the core
// puts it on (dibujo_paso.h), the middle pixel of its block at 1x and above,
// the block's corner below.
function aPantalla(x, y) {
   const medio = (escala >= 1 ? Math.floor((escala - 1) / 2) : 0) + 0.5;
   return [(x - despX) * escala + medio, (y - despY) * escala + medio];
}

// Canvas pixel under a screen point.
function aLienzo(sx, sy) {
   return [Math.floor(sx / escala + despX), Math.floor(sy / escala + despY)];
}

// Keeps at least MARGEN_VISTA screen pixels of the canvas in view, so that
// a pan or a zoom never loses it; offsets stay whole canvas pixels.
function ajustaDesplazamiento() {
   const m = MARGEN_VISTA / escala;
   despX = Math.round(Math.min(TAM_LIENZO - m, Math.max(m - vista.width / escala, despX)));
   despY = Math.round(Math.min(TAM_LIENZO - m, Math.max(m - vista.height / escala, despY)));
}

// The view as the workbench draws it: the core's picture of the step in
// its colours (imagenDelNucleo), put here on the canvas as it is; the edit
// handles go on the layer above.
function dibuja() {
   pendiente = false;
   if (!N) return;
   const t0 = performance.now();
   ajustaTamano();
   const W = vista.width, H = vista.height;
   const imagen = imagenDelNucleo(paso, vistaActual(), W, H, respuestaPendiente(paso));
   const t1 = performance.now();
   if (!imagen) return;
   ctx.putImageData(imagen, 0, 0);
   const t2 = performance.now();
   dibujaAsas();
   pideTira();
   const t3 = performance.now();
   ultimoDibujo = { mundo: t1 - t0, subida: t2 - t1, anotaciones: t3 - t2 };
}

// The view as it is set now: scale, offset, labels and text scale.
function vistaActual() {
   return { escala: escala, despX: despX, despY: despY, rotulos: $('rotulos').checked, texto: escalaTexto };
}

// The core's picture of step s in view v, W x H screen pixels, as an
// ImageData: the core draws it into its buffer of colour numbers
// (web_dibuja_vista) and paints that through its palette (web_vista_rgba).
// The ImageData is a view into the module's memory, good until the next
// call into the core (the memory's buffer changes when it grows); null
// without memory. With sinRespuestas, what the step answers is left out.
function imagenDelNucleo(s, v, W, H, sinRespuestas) {
   const zoom = v.escala >= 1 ? v.escala : 1, reduccion = v.escala >= 1 ? 1 : Math.round(1 / v.escala);
   N.ponEscalaTexto(v.texto);
   if (!N.dibujaVista(s, v.despX, v.despY, zoom, reduccion, W, H, v.rotulos ? 1 : 0, sinRespuestas ? 1 : 0)) return null;
   const dir = N.vistaRGBA();
   return dir ? new ImageData(new Uint8ClampedArray(N.M.HEAPU8.buffer, dir, 4 * W * H), W, H) : null;
}

// A redraw at the next frame, unless the view is drawn before it (dibuja
// clears pendiente): the page's start draws its first view at once, and
// the frame that shows it need not draw it again.
function pideDibujo() {
   if (pendiente) return;
   pendiente = true;
   requestAnimationFrame(() => { if (pendiente) dibuja(); });
}

// The point of the edit box, ringed in cyan over the view while labels are
// shown; while a finger drags it, a thin line from it down to the finger.
// The handles and names of the points are the core's picture, below.
function dibujaAsas() {
   actx.setTransform(1, 0, 0, 1, 0, 0);
   actx.clearRect(0, 0, capa.width, capa.height);
   const p = coordenadas(seleccion);
   if (!p) return;
   const s = aPantalla(p[0], p[1]);
   actx.lineWidth = 1;
   actx.strokeStyle = '#00ffff';
   if (arrastre && arrastre.tipo === 'punto' && arrastre.dedo) {
      actx.beginPath();
      actx.moveTo(s[0], s[1] + 6);
      actx.lineTo(arrastre.dedo[0], arrastre.dedo[1]);
      actx.stroke();
   }
   if ($('rotulos').checked) actx.strokeRect(s[0] - 6, s[1] - 6, 12, 12);
}

// ---------------------------------------------------------------------------
// The strip of the parameter t

const TIRA_ZONA = 92;        // each end's room for the values beyond [0, 1], px
const TIRA_FILA = 13;        // a row of text at an end, px
const TIRA_FILAS = 3;        // rows of values at an end; older ones are counted in one more
// The axis's height in the strip, below the ends' rows, and the strip's
// height: the same for every case, so that the canvas above never changes
// size under a dragging pointer.
const TIRA_EJE = 14 + TIRA_FILA * (TIRA_FILAS + 1);
const TIRA_ALTO = TIRA_EJE + 40;
const TIRA_MINIMA = 2 * TIRA_ZONA + 40;   // the strip's least width, px at 1x
const TIRA_PAUSA = 100;      // ms between the strip's redraws while the case keeps changing

let tiraHecha = 0;           // performance.now() of the strip's last redraw
let tiraPaso = -1;           // the step it showed
let tiraOculta = false;      // whether it showed the step before, the step's answers pending
let tiraEspera = null;       // the redraw put off

// Redraws the strip now, or, when the case changed on the same step (a
// drag, typed numbers) and the last redraw is recent, once the pause is
// over: with hundreds of edges the strip holds hundreds of marks, and the
// canvas must follow the pointer on every move. A new step shows at once.
function pideTira() {
   const falta = TIRA_PAUSA - (performance.now() - tiraHecha);
   if (paso !== tiraPaso || falta <= 0 || respuestaPendiente(paso) !== tiraOculta) {
      dibujaTira();
      return;
   }
   if (tiraEspera === null)
      tiraEspera = setTimeout(() => { tiraEspera = null; dibujaTira(); }, falta);
}

// The strip's place: under the canvas where the window has the height for
// it, else at the head of the panel's rest, under the verdict, so that the
// canvas keeps the height (the stylesheet's short window, the same query).
const VENTANA_CORTA = matchMedia('(max-height: 640px), (max-width: 600px)');
function colocaTira() {
   if (VENTANA_CORTA.matches) $('resto').prepend(tira);
   else $('marco').after(tira);
   claveTira = '';
   pideDibujo();
}

function escapa(t) {
   return String(t).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

// The markup of an SVG element: its attributes and its content (markup).
function el(nombre, atributos, contenido) {
   let a = '';
   for (const k in atributos) a += ' ' + k + '="' + escapa(atributos[k]) + '"';
   return '<' + nombre + a + '>' + (contenido || '') + '</' + nombre + '>';
}

function textoSvg(atributos, t) { return el('text', atributos, escapa(t)); }

// The parameter line of the segment at the current step: 0 and 1 marked,
// the t of every edge met so far (E or L), the tE and tL markers and the
// candidate interval shaded while the lesson says it is open. A value
// beyond [0, 1] goes to that end of the strip, with its exact fraction as
// text. Values come from the lesson; their doubles only place the marks.
// At text scale k the strip is drawn 1/k as wide and shown k times as large.
function dibujaTira() {
   const k = escalaTexto;
   const ancho = Math.max(TIRA_MINIMA, Math.floor(tira.clientWidth || tira.parentNode.clientWidth) / k);
   const oculta = respuestaPendiente(paso);
   const clave = [version, paso, ancho, oculta, k].join(',');
   if (clave === claveTira) return;
   claveTira = clave;
   tiraHecha = performance.now();
   tiraPaso = paso;
   tiraOculta = oculta;
   tira.dataset.paso = String(paso);
   tira.dataset.version = String(version);
   ponTira(tira, paso, oculta, ancho, k);
}

// Puts the strip of step s, `ancho` px wide at 1x, into the SVG element
// `svg`, shown at text scale k.
function ponTira(svg, s, oculta, ancho, k) {
   svg.setAttribute('height', TIRA_ALTO * k);
   svg.setAttribute('viewBox', '0 0 ' + ancho + ' ' + TIRA_ALTO);
   svg.innerHTML = marcadoTira(s, oculta, ancho);
}

// The letter of a mark of t: E for a potentially entering edge, L for a
// potentially leaving one, '' for an edge without a t (the lesson's decision).
function letraDecision(d) {
   return d === N.decision.entra ? 'E' : d === N.decision.sale ? 'L' : '';
}

// The strip's markup at step s, `ancho` px wide; with `oculta` (the step's
// answers pending), what stood before it. Built as one piece of markup: a
// polygon of 499 edges has as many marks.
function marcadoTira(s, oculta, ancho) {
   const c = calculo, visto = oculta ? s - 1 : s;
   if (!c.convexo) return textoSvg({ x: 8, y: TIRA_EJE, class: 'nota' }, 't: no se recorta (el polígono no es convexo)');
   const x0 = TIRA_ZONA, x1 = ancho - TIRA_ZONA;
   const x = (t) => x0 + (x1 - x0) * t;
   // Where a value goes: its place on [0, 1], or the end it lies beyond.
   const lugar = (v) => v.lado < 0 ? x0 - 6 : v.lado > 0 ? x1 + 6 : x(v.aprox);
   const p = pasoLeccion(visto);
   const ts = tsAristas();
   const hasta = Math.min(visto, ts.length);
   // The values beyond each end, in the order met: t of the edges, then tE
   // and tL. The last TIRA_FILAS of each end get a row of text; the older
   // ones are counted in one more (their values in its tooltip).
   const extremos = { '-1': [], '1': [] };
   const marcas = [];
   for (let k = 1; k <= hasta; k++) {
      const q = ts[k - 1], letra = letraDecision(q.decision);
      if (!letra) continue;
      const m = { v: q, clase: 'marca-t' + (k === s ? ' actual' : ''), rotulo: letra + ' ' + q.texto,
                  datos: { 'data-letra': letra, 'data-arista': k - 1 }, corto: k === s ? null : letra };
      if (q.lado !== 0) extremos[String(q.lado)].push(m); else marcas.push(m);
   }
   const marcadores = [];
   for (const [nombre, v] of [['tE', p.tE], ['tL', p.tL]]) {
      const m = { v: v, clase: 'marcador ' + nombre, rotulo: nombre + ' = ' + v.texto, datos: { id: 'tira-' + nombre },
                  nombre: nombre };
      if (v.lado !== 0) extremos[String(v.lado)].push(m); else marcadores.push(m);
   }
   const eje = TIRA_EJE;
   const grupo = (m, contenido) =>
      el('g', Object.assign({ class: m.clase, 'data-t': m.v.texto, 'data-lado': m.v.lado }, m.datos), contenido);
   const partes = [];
   // The candidate interval, under everything else.
   if (p.abierto)
      partes.push(el('rect', { id: 'tira-intervalo', x: lugar(p.tE), y: eje - 6,
                               width: Math.max(1, lugar(p.tL) - lugar(p.tE)), height: 12 }));
   // The axis: [0, 1] solid, the line beyond it dashed, 0 and 1 marked.
   partes.push(el('line', { class: 'recta', x1: 4, y1: eje, x2: ancho - 4, y2: eje }));
   partes.push(el('line', { class: 'eje', x1: x0, y1: eje, x2: x1, y2: eje }));
   for (const [v, xv] of [['0', x0], ['1', x1]])
      partes.push(el('g', { id: 'tira-' + v }, el('line', { x1: xv, y1: eje - 8, x2: xv, y2: eje + 8 }) +
                                               textoSvg({ x: xv, y: eje + 20, 'text-anchor': 'middle' }, v)));
   // The t of each edge so far, on [0, 1]: its letter over a tick (the
   // current one with its value, and ticked in its own colour), all the
   // other ticks in one path.
   // A letter that would cover one already written (many edges' t close
   // together) is hidden; its tick stays. The current one's goes first.
   let trazo = '';
   const ocupado = [];
   const cabe = (a, b) => ocupado.every(([c, d]) => b < c || a > d);
   const ordenadas = marcas.filter((m) => !m.corto).concat(marcas.filter((m) => m.corto));
   for (const m of ordenadas) {
      const xt = lugar(m.v);
      if (m.corto) trazo += 'M' + xt + ' ' + (eje - 7) + 'v14';
      else partes.push(el('line', { class: 'actual', x1: xt, y1: eje - 7, x2: xt, y2: eje + 7 }));
      const media = 3.5 * (m.corto || m.rotulo).length + 1;
      const visible = cabe(xt - media, xt + media);
      if (visible) ocupado.push([xt - media, xt + media]);
      partes.push(el('text', Object.assign({ class: m.clase, 'data-t': m.v.texto, 'data-lado': 0, x: xt,
                                             y: eje - 10, 'text-anchor': 'middle' },
                                           visible ? {} : { visibility: 'hidden' }, m.datos),
                     escapa(m.corto || m.rotulo)));
   }
   if (trazo) partes.push(el('path', { class: 'marcas', d: trazo }));
   // tE and tL on [0, 1].
   for (const m of marcadores) {
      const xv = lugar(m.v);
      partes.push(grupo(m, el('path', { d: 'M' + xv + ' ' + (eje + 4) + ' l-5 9 h10 z' }) +
                           textoSvg({ x: xv, y: eje + 34, 'text-anchor': 'middle' }, m.nombre)));
   }
   // The values beyond [0, 1], at their end: the older ones only counted.
   for (const lado of ['-1', '1']) {
      const lista = extremos[lado], izquierda = lado === '-1';
      const xr = izquierda ? x0 - 10 : x1 + 10, ancla = izquierda ? 'end' : 'start';
      const ocultos = Math.max(0, lista.length - TIRA_FILAS);
      let fila = 0;
      if (ocultos > 0) {
         partes.push(el('g', { class: 'mas', 'data-lado': lado },
                        el('title', {}, escapa(lista.slice(0, ocultos).map((m) => m.rotulo).join(', '))) +
                        textoSvg({ x: xr, y: 12, 'text-anchor': ancla }, '… y ' + ocultos + ' más')));
         fila = 1;
      }
      for (const m of lista.slice(ocultos)) {
         const xt = lugar(m.v);
         partes.push(grupo(m, el('line', { x1: xt, y1: eje - 4, x2: xt, y2: eje + 4 }) +
                              textoSvg({ x: xr, y: 12 + TIRA_FILA * fila, 'text-anchor': ancla },
                                       izquierda ? '◂ ' + m.rotulo : m.rotulo + ' ▸')));
         fila++;
      }
   }
   return partes.join('');
}

// ---------------------------------------------------------------------------
// The view's scale, offset and fit

function fijaEscala(nueva, sx, sy) {
   if (sx === undefined) {
      sx = vista.width / 2;
      sy = vista.height / 2;
   }
   // The canvas point under (sx, sy) stays there.
   const wx = sx / escala + despX, wy = sy / escala + despY;
   ponVista(nueva, Math.round(wx - sx / nueva), Math.round(wy - sy / nueva));
}

// Sets the view's scale and offset by hand, then what follows a hand move
// (vistaMovida).
function ponVista(e, x, y) {
   escala = e;
   despX = x;
   despY = y;
   vistaMovida();
}

// The view moved by hand (a drag, a pinch, the keys, a step of scale, an
// address or a link): it no longer follows the case; the offset is held to
// the canvas, the scale shown, the view drawn again and the address kept
// up to date.
function vistaMovida() {
   vistaEncuadrada = false;
   ajustaDesplazamiento();
   muestraEscala();
   pideDibujo();
   pideEnlace();
}

function muestraEscala() {
   $('escala').textContent = (escala >= 1 ? escala : '1/' + (1 / escala)) + '×';
}

// "Encuadrar": the scale and offset at which the core sees the polygon and
// the segment whole in the view, with a margin (a thinner one on a canvas
// of a phone's size, where 14 pixels more on each side may halve the
// scale). From then on the view follows the case again.
const MARGEN_ENCUADRE = 24, MARGEN_ENCUADRE_PEQUENO = 10, LIENZO_PEQUENO = 480;
function encuadra() {
   ajustaTamano();
   tamanoVisto = tamanoLienzo();
   vistaEncuadrada = true;
   const v = encuadre();
   escala = v.escala;
   despX = v.despX;
   despY = v.despY;
   muestraEscala();
   ajustaDesplazamiento();
   pideDibujo();
   pideEnlace();
}

// The core's fit of the case to the canvas as it is sized now.
function encuadre() {
   const margen = Math.min(vista.width, vista.height) < LIENZO_PEQUENO ? MARGEN_ENCUADRE_PEQUENO : MARGEN_ENCUADRE;
   const p = N.encuadre(vista.width, vista.height, margen) >> 2;
   const H = N.M.HEAP32;
   return { escala: H[p + 1] > 1 ? 1 / H[p + 1] : H[p], despX: H[p + 2], despY: H[p + 3] };
}

function tamanoLienzo() {
   return Math.floor(vista.clientWidth) + 'x' + Math.floor(vista.clientHeight);
}

// The canvas got another size (the window, the browser's zoom, a phone
// turned): fitted again while the view follows the case, else kept where it
// was. Never under a dragging pointer: the fit waits for it to let go.
function alCambiarTamano() {
   if (!N || tamanoLienzo() === tamanoVisto) return;
   if (vistaEncuadrada && !arrastre) {
      encuadra();
      return;
   }
   tamanoVisto = tamanoLienzo();
   encuadrePendiente = vistaEncuadrada;
   ajustaTamano();
   ajustaDesplazamiento();
   pideDibujo();
}

// A step of scale about screen point (sx, sy) (the wheel's pointer); from
// the buttons and keys, about the case's middle while it is in view, so
// that the case stays there, else about the view's middle.
function cambiaEscala(sentido, sx, sy) {
   const i = ESCALAS.indexOf(escala) + sentido;
   if (i < 0 || i >= ESCALAS.length) return;
   if (sx === undefined) {
      const p = N.centroCaso() >> 2, H = N.M.HEAP32;
      const [cx, cy] = aPantalla(H[p], H[p + 1]);
      if (cx >= 0 && cy >= 0 && cx < vista.width && cy < vista.height) {
         sx = cx;
         sy = cy;
      }
   }
   fijaEscala(ESCALAS[i], sx, sy);
}

// ---------------------------------------------------------------------------
// The text scale

// "Texto 2×" (and the key T): the panel's text through the stylesheet (a
// class on the body), the strip drawn at k times its size, and the core's
// labels, whose font pixels it draws as k x k blocks, placed by their boxes
// at that size.
function fijaEscalaTexto(k) {
   escalaTexto = k === 2 ? 2 : 1;
   $('texto-doble').checked = escalaTexto === 2;
   document.body.classList.toggle('texto-doble', escalaTexto === 2);
   tira.setAttribute('height', TIRA_ALTO * escalaTexto);   // its room at once: the canvas resizes once
   claveTira = '';
   pideDibujo();
   pideEnlace();
}
