// The page's script: it draws what the clipping core (nucleo.js, the C++
// core compiled to WebAssembly) computed and handles the input. Every number
// of the method (turns, normals, midpoints, D.N, (P0-M).N, t, the running tE
// and tL, PE, PL, the verdict) is read from the core's records; the steps,
// the panel's text, the pseudocode line, the exact t values and the verdict
// are the core's lesson of the case; the loader, the file's refusals and the
// number texts come from the core as well. Here are only the drawing (the
// canvas as the program draws it, pixel for pixel, the step annotations over
// it and the strip of the parameter t), the view (scale, offset and text
// scale), the editing with its undo history, the slides of "Imagen" and
// "Todos los pasos" (with the PNG chunks, the animated PNG and the ZIP file
// written here), and the buttons and keys. Nothing of the method is decided
// here.
'use strict';

(function () {

// ---------------------------------------------------------------------------
// Constants

const TAM_LIENZO = 2048;            // the world canvas, canvas pixels
const ESCALAS = [0.25, 0.5, 1, 2, 4, 8];
const MAX_HISTORIA = 200;           // undo steps kept
const RADIO_ASA = 9;                // pick distance of a point, screen pixels (mouse)
const RADIO_ASA_TACTIL = 20;        // the same for a finger
const PASO_TECLADO = 40;            // Shift+arrow pan, screen pixels
const MARGEN_VISTA = 32;            // canvas always in view, screen pixels
const PASO_RUEDA = 100;             // wheel scroll per scale step, pixels
const DESVIO_DEDO = 48;             // a point dragged by a finger sits this far above it, CSS px
const UMBRAL_DEDO = 8;              // a finger moves this far before the point it holds follows, CSS px

// The colours of the view: the core's colour numbers as the working palette
// shows them (web_color_tinta), and the grey beyond the canvas. Filled by
// enlaza.
function rgba(r, g, b) { return (0xFF000000 | (b << 16) | (g << 8) | r) >>> 0; }
const PALETA = new Uint32Array(256);

// ---------------------------------------------------------------------------
// Module state

let N = null;                 // the core's module, its records' addresses and fields (enlaza)
// The core's functions (web_calcula, web_carga, web_texto_no_convexo,
// web_texto, web_real), bound by enlaza.
let nucleoCalcula = null, nucleoCarga = null, nucleoTextoNoConvexo = null, nucleoTexto = null;
let textoReal = null;
let L = null;                 // the core's lesson functions (enlaza)
let lista = [];               // the polygon's entries [x, y], closing repeat included (canvas px)
let p0 = [0, 0], p1 = [0, 0]; // the segment's endpoints (canvas px)
let nombreCaso = '';          // the file's name, for the messages and the download
let calculo = null;           // what the core computed for the current case
let paso = 0;                 // the lesson's step: 0 start, 1 .. m the edges, m + 1 the verdict
let pasoElegido = 0;          // the step last chosen: kept through edits (and a concave state)
let escala = 1;               // screen pixels per canvas pixel
let escalaTexto = 1;          // the text scale ("Texto 2×"): the panel's text, the strip and the core's labels, 1 or 2
let despX = 0, despY = 0;     // canvas point at the view's top-left (canvas px)
// Whether the view follows the case: fitted to it ("Encuadrar") when a case
// opens and whenever the canvas changes size, until a zoom or a pan of the
// user's (or a link's view) fixes it; "Encuadrar" makes it follow again.
let vistaEncuadrada = true;
let tamanoVisto = '';         // the canvas's size (CSS px) the view was last fitted or kept for
let encuadrePendiente = false; // the canvas changed size under a drag: fit once it ends
const dedos = new Map();      // the fingers on the canvas: pointer id -> [x, y] (canvas's own px)
let historia = [], futuro = [];
let seleccion = 'P1';         // the point of the edit box: 'P0', 'P1' or a vertex index
let arrastre = null;          // the drag in progress
let rueda = 0;                // wheel scroll not yet turned into a scale step, pixels
let pendiente = false;        // a redraw is asked for
let ultimoDibujo = null;                      // ms of the last redraw's parts
let imagenVista = null, pixVista = null;      // the view's pixels, reused
let claveTira = '';                           // the case, step and width the strip shows
let version = 0;                              // counts the core's runs (calcula)

const $ = (id) => document.getElementById(id);
const vista = $('lienzo');
const ctx = vista.getContext('2d');             // the canvas as the program draws it
const capa = $('anotaciones');
const actx = capa.getContext('2d');             // the annotations over it
const tira = $('tira');                         // the strip of the parameter t (SVG)

// ---------------------------------------------------------------------------
// The core

function enlaza(M) {
   const c = M.cwrap('web_campo', 'number', ['string']);
   const campo = (n) => {
      const v = c(n);
      if (v < 0) throw new Error('el núcleo no tiene ' + n);
      return v;
   };
   nucleoCalcula = M.cwrap('web_calcula', 'number', []);
   nucleoCarga = M.cwrap('web_carga', 'number', ['string', 'string']);
   nucleoTextoNoConvexo = M.cwrap('web_texto_no_convexo', 'string', ['string']);
   nucleoTexto = M.cwrap('web_texto', 'string', []);
   textoReal = M.cwrap('web_real', 'string', ['number']);
   L = {
      numPasos: M.cwrap('web_num_pasos', 'number', []),
      textoPaso: M.cwrap('web_texto_paso', 'string', ['number']),
      lineaDecision: M.cwrap('web_linea_decision', 'number', []),
      pseudocodigo: M.cwrap('web_pseudocodigo', 'string', ['number']),
      lineaPseudocodigo: M.cwrap('web_linea_pseudocodigo', 'number', ['number']),
      veredicto: M.cwrap('web_veredicto', 'string', []),
      arista: M.cwrap('web_arista_paso', 'number', ['number']),
      decision: M.cwrap('web_decision_paso', 'number', ['number']),
      abierto: M.cwrap('web_intervalo_abierto', 'number', ['number']),
      exactoTexto: M.cwrap('web_exacto_texto', 'string', ['number', 'number']),
      exactoAprox: M.cwrap('web_exacto_aprox', 'number', ['number', 'number']),
      exactoLado: M.cwrap('web_exacto_lado', 'number', ['number', 'number']),
      tsAristas: M.cwrap('web_ts_aristas', 'string', []),
      numPreguntas: M.cwrap('web_num_preguntas', 'number', ['number']),
      pregunta: M.cwrap('web_pregunta', 'number', ['number']),
      enunciado: M.cwrap('web_enunciado', 'string', ['number', 'number']),
      abierta: M.cwrap('web_pregunta_abierta', 'number', ['number']),
      fichaOpcion: M.cwrap('web_ficha_opcion', 'string', ['number', 'number']),
      textoOpcion: M.cwrap('web_texto_opcion', 'string', ['number', 'number']),
      responde: M.cwrap('web_responde', 'number', ['number', 'string']),
      muestraPaso: M.cwrap('web_muestra_paso', null, ['number']),
      puntos: M.cwrap('web_puntos', 'number', ['number']),
      legible: M.cwrap('web_correccion_legible', 'number', []),
      correccion: M.cwrap('web_correccion_texto', 'string', []),
      pista: M.cwrap('web_pista', 'string', ['number', 'number'])
   };
   N = {
      M: M,
      caso: M.cwrap('web_caso', 'number', [])(),
      extremos: M.cwrap('web_extremos', 'number', [])(),
      analisis: M.cwrap('web_analisis', 'number', [])(),
      resultado: M.cwrap('web_resultado', 'number', [])(),
      pixelesDifieren: M.cwrap('web_pixeles_difieren', 'number', []),
      cargaEjercicio: M.cwrap('web_carga_ejercicio', 'number', ['string']),
      encuadre: M.cwrap('web_encuadre', 'number', ['number', 'number', 'number']),
      centroCaso: M.cwrap('web_centro_caso', 'number', []),
      dibujaVista: M.cwrap('web_dibuja_vista', 'number',
                           ['number', 'number', 'number', 'number', 'number', 'number', 'number', 'number', 'number']),
      ponEscalaTexto: M.cwrap('web_pon_escala_texto', null, ['number']),
      campo: campo,
      MAX_VERTICES: campo('MAX_VERTICES'),
      // The lesson's decisions of an edge (web_decision_paso).
      decision: { entra: campo('PASO_ENTRA'), sale: campo('PASO_SALE') },
      lineasPseudocodigo: campo('LINEAS_PSEUDOCODIGO'),
      pregunta: { decision: campo('PREGUNTA_DECISION'), t: campo('PREGUNTA_T'), limite: campo('PREGUNTA_LIMITE'),
                  veredicto: campo('PREGUNTA_VEREDICTO'), PE: campo('PREGUNTA_PE'), PL: campo('PREGUNTA_PL') },
      off: {}
   };
   for (const n of ['Poligono.x', 'Poligono.y', 'Poligono.num_vertices',
                    'AnalisisConvexo.giro', 'AnalisisConvexo.num_aristas', 'AnalisisConvexo.convexo',
                    'AnalisisConvexo.vertice_contrario', 'AnalisisConvexo.motivo',
                    'ResultadoRecorte.num_aristas', 'ResultadoRecorte.arista',
                    'ResultadoRecorte.tE', 'ResultadoRecorte.tL', 'ResultadoRecorte.dentro',
                    'ResultadoRecorte.PE_x', 'ResultadoRecorte.PE_y',
                    'ResultadoRecorte.PL_x', 'ResultadoRecorte.PL_y',
                    'DetalleArista.tamano', 'DetalleArista.normal_x', 'DetalleArista.normal_y',
                    'DetalleArista.medio_x', 'DetalleArista.medio_y', 'DetalleArista.den',
                    'DetalleArista.num', 'DetalleArista.t',
                    'DetalleArista.tE', 'DetalleArista.tL'])
      N.off[n] = campo(n);
   const colorTinta = M.cwrap('web_color_tinta', 'number', ['number']);
   PALETA.fill(rgba(0x66, 0x66, 0x66));   // beyond the canvas
   for (let t = 0; t < M.cwrap('web_num_tintas', 'number', [])(); t++) {
      const c = colorTinta(t);
      PALETA[t] = rgba(c >> 16, (c >> 8) & 255, c & 255);
   }
   if (!M.cwrap('web_prepara_vista', 'number', [])()) throw new Error('el núcleo no pudo preparar la vista');
   // The exercises' families, "cualquiera" first.
   const familias = $('familia');
   const nombreFamilia = M.cwrap('web_nombre_familia', 'string', ['number']);
   const descripcion = M.cwrap('web_descripcion_familia', 'string', ['number']);
   const numFamilias = M.cwrap('web_num_familias', 'number', [])();
   for (let k = 0; k < numFamilias; k++) {
      const f = (k + numFamilias - 1) % numFamilias, o = document.createElement('option');
      o.value = nombreFamilia(f);
      o.textContent = nombreFamilia(f).replace(/_/g, ' ');
      o.title = descripcion(f);
      familias.append(o);
   }
   // The legend, as explora's: every role of the drawing with its colour.
   const nombreRol = M.cwrap('web_nombre_rol', 'string', ['number']);
   const leyenda = $('leyenda');
   leyenda.textContent = '';
   for (let i = 0; i < M.cwrap('web_num_roles', 'number', [])(); i++) {
      const c = colorTinta(i), li = document.createElement('li'), m = document.createElement('span');
      m.className = 'muestra';
      m.style.background = 'rgb(' + (c >> 16) + ',' + ((c >> 8) & 255) + ',' + (c & 255) + ')';
      li.append(m, nombreRol(i));
      leyenda.append(li);
   }
}

function entero(base, nombre, i) { return N.M.HEAP32[(base + N.off[nombre] + 4 * (i || 0)) >> 2]; }
function real(base, nombre, i) { return N.M.HEAPF32[(base + N.off[nombre] + 4 * (i || 0)) >> 2]; }

// Hands the case to the core, runs the convexity test and the clip, and
// reads back everything the page shows.
function calcula() {
   const H = N.M.HEAP32, o = N.off;
   const n = lista.length;
   for (let i = 0; i < n; i++) {
      H[(N.caso + o['Poligono.x'] + 4 * i) >> 2] = lista[i][0];
      H[(N.caso + o['Poligono.y'] + 4 * i) >> 2] = lista[i][1];
   }
   H[(N.caso + o['Poligono.num_vertices']) >> 2] = n;
   H[(N.extremos >> 2) + 0] = p0[0];
   H[(N.extremos >> 2) + 1] = p0[1];
   H[(N.extremos >> 2) + 2] = p1[0];
   H[(N.extremos >> 2) + 3] = p1[1];
   nucleoCalcula();
   version++;
   calculo = leeCalculo();
   paso = Math.min(pasoElegido, ultimoPaso());
}

// The lesson's numbers of step s (read once per case and step): the edge,
// its decision (a PASO_ value, -1 for no edge), whether the candidate
// interval is still open, and the exact t, tE and tL, each as text, as the
// nearest double (to place a mark) and as where it lies against [0, 1].
function pasoLeccion(s) {
   const c = calculo;
   if (!c.pasos[s]) {
      const exacto = (cual) => ({ texto: L.exactoTexto(s, cual), aprox: L.exactoAprox(s, cual),
                                  lado: L.exactoLado(s, cual) });
      c.pasos[s] = { arista: L.arista(s), decision: L.decision(s), abierto: L.abierto(s) !== 0,
                     t: exacto(0), tE: exacto(1), tL: exacto(2) };
   }
   return c.pasos[s];
}

// The exact t of every edge (read once per case): its decision (a PASO_
// value), where it lies against [0, 1], its nearest double and its text.
function tsAristas() {
   const c = calculo;
   if (!c.ts) {
      const texto = c.numPasos > 2 ? L.tsAristas() : '';
      c.ts = texto ? texto.split('\n').map((l) => {
         const [decision, lado, aprox, t] = l.split(' ');
         return { decision: Number(decision), lado: Number(lado), aprox: Number(aprox), texto: t };
      }) : [];
   }
   return c.ts;
}

// The lesson's text of step s: its lines and the index of the decision line.
function textoLeccion(s) {
   const c = calculo;
   if (!c.textos[s]) {
      const lineas = L.textoPaso(s).split('\n');
      c.textos[s] = { lineas: lineas, decision: L.lineaDecision(), pseudocodigo: L.lineaPseudocodigo(s) };
   }
   return c.textos[s];
}

function leeCalculo() {
   const A = N.analisis, R = N.resultado;
   const c = {
      convexo: entero(A, 'AnalisisConvexo.convexo'),
      verticeContrario: entero(A, 'AnalisisConvexo.vertice_contrario'),
      giros: [],
      aristas: [],
      tE: real(R, 'ResultadoRecorte.tE'),
      tL: real(R, 'ResultadoRecorte.tL'),
      PE: [real(R, 'ResultadoRecorte.PE_x'), real(R, 'ResultadoRecorte.PE_y')],
      PL: [real(R, 'ResultadoRecorte.PL_x'), real(R, 'ResultadoRecorte.PL_y')],
      dentro: entero(R, 'ResultadoRecorte.dentro'),
      pixelesDifieren: N.pixelesDifieren() !== 0,
      numPasos: L.numPasos(),
      veredicto: L.veredicto(),
      pasos: [], textos: [], ts: null
   };
   const na = entero(A, 'AnalisisConvexo.num_aristas');
   for (let e = 0; e < na; e++) c.giros.push(real(A, 'AnalisisConvexo.giro', e));
   const m = c.convexo ? entero(R, 'ResultadoRecorte.num_aristas') : 0;
   const tam = N.off['DetalleArista.tamano'];
   for (let e = 0; e < m; e++) {
      const b = R + N.off['ResultadoRecorte.arista'] + e * tam;
      c.aristas.push({
         nx: real(b, 'DetalleArista.normal_x'), ny: real(b, 'DetalleArista.normal_y'),
         mx: real(b, 'DetalleArista.medio_x'), my: real(b, 'DetalleArista.medio_y'),
         den: real(b, 'DetalleArista.den'), num: real(b, 'DetalleArista.num'),
         t: real(b, 'DetalleArista.t'),
         tE: real(b, 'DetalleArista.tE'), tL: real(b, 'DetalleArista.tL')
      });
   }
   return c;
}

// Loads the bytes of a polygon file through the core's loader. On a refusal
// the case stays as it was and the error box says why; a polygon that is not
// convex is loaded and shown with the error box. Returns 1 when loaded.
function cargaBytes(nombre, bytes) {
   const ruta = '/subido/caso.txt';
   N.M.FS.mkdirTree('/subido');
   N.M.FS.writeFile(ruta, bytes);
   return cargaRuta(ruta, nombre);
}

function cargaRuta(ruta, nombre) {
   if (!nucleoCarga(ruta, nombre)) {
      muestraError(nucleoTexto());
      return 0;
   }
   return tomaCaso(ruta, nombre);
}

// The exercise of a code ("cruza-17"), made by the core: the same case in
// every face. Shown under its code (the family "cualquiera" resolved).
function cargaEjercicio(codigo) {
   if (!N.cargaEjercicio(codigo)) {
      muestraError(nucleoTexto());
      return 0;
   }
   return tomaCaso('', nucleoTexto());
}

function nuevoEjercicio() {
   const n = new Uint32Array(1);
   crypto.getRandomValues(n);
   return cargaEjercicio($('familia').value + '-' + (n[0] % 10000));
}

// The case the core has just read (from a file at `ruta`, or made), taken
// into the page under `nombre`.
function tomaCaso(ruta, nombre) {
   guardaHistoria();
   const H = N.M.HEAP32, o = N.off;
   const n = H[(N.caso + o['Poligono.num_vertices']) >> 2];
   lista = [];
   for (let i = 0; i < n; i++)
      lista.push([H[(N.caso + o['Poligono.x'] + 4 * i) >> 2], H[(N.caso + o['Poligono.y'] + 4 * i) >> 2]]);
   p0 = [H[N.extremos >> 2], H[(N.extremos >> 2) + 1]];
   p1 = [H[(N.extremos >> 2) + 2], H[(N.extremos >> 2) + 3]];
   nombreCaso = nombre;
   // The menu names the sample on show, or none.
   const ejemplo = ruta.startsWith('/ejemplos/') ? ruta.slice('/ejemplos/'.length) : '';
   $('ejemplos').value = ejemplo;
   calcula();
   paso = pasoElegido = ultimoPaso();
   seleccion = 'P1';
   actualiza();
   encuadra();   // a case opens whole in view
   if (!calculo.convexo) muestraError(nucleoTextoNoConvexo(nombre));
   return 1;
}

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

// The view as the workbench draws it: the core draws the step's picture into
// its buffer of colour numbers (web_dibuja_vista), painted here through the
// palette; the edit handles go on the layer above.
function dibuja() {
   pendiente = false;
   if (!N) return;
   const t0 = performance.now();
   ajustaTamano();
   const W = vista.width, H = vista.height;
   const numeros = vistaDelNucleo(paso, vistaActual(), W, H, respuestaPendiente(paso));
   const t1 = performance.now();
   if (!numeros) return;
   if (!imagenVista || imagenVista.width !== W || imagenVista.height !== H) {
      imagenVista = new ImageData(W, H);
      pixVista = new Uint32Array(imagenVista.data.buffer);
   }
   for (let i = 0; i < numeros.length; i++) pixVista[i] = PALETA[numeros[i]];
   ctx.putImageData(imagenVista, 0, 0);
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

// The core's picture of step s in view v, W x H screen pixels: its colour
// numbers (a view into the module's memory, good until the next call), or
// null without memory. With sinRespuestas, what the step answers is left out.
function vistaDelNucleo(s, v, W, H, sinRespuestas) {
   const zoom = v.escala >= 1 ? v.escala : 1, reduccion = v.escala >= 1 ? 1 : Math.round(1 / v.escala);
   N.ponEscalaTexto(v.texto);
   const dir = N.dibujaVista(s, v.despX, v.despY, zoom, reduccion, W, H, v.rotulos ? 1 : 0, sinRespuestas ? 1 : 0);
   return dir ? N.M.HEAPU8.subarray(dir, dir + W * H) : null;
}

function pideDibujo() {
   if (pendiente) return;
   pendiente = true;
   requestAnimationFrame(dibuja);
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
// The view, continued

function fijaEscala(nueva, sx, sy) {
   if (sx === undefined) {
      sx = vista.width / 2;
      sy = vista.height / 2;
   }
   // The canvas point under (sx, sy) stays there.
   const wx = sx / escala + despX, wy = sy / escala + despY;
   escala = nueva;
   despX = Math.round(wx - sx / escala);
   despY = Math.round(wy - sy / escala);
   ajustaDesplazamiento();
   muestraEscala();
   pideDibujo();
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

// "Reproducir": the steps one after the other at the pace chosen, up to the
// verdict; a question of practice still open holds it until it is answered.
let reproduccion = null;
function paraReproduccion() {
   if (reproduccion !== null) clearTimeout(reproduccion);
   reproduccion = null;
   $('reproducir').textContent = 'Reproducir';
   $('reproducir').setAttribute('aria-pressed', 'false');
}
function sigueReproduccion() {
   reproduccion = setTimeout(() => {
      if (paso >= ultimoPaso()) {
         paraReproduccion();
         return;
      }
      if (!respuestaPendiente(paso)) irAPaso(paso + 1);
      if (paso >= ultimoPaso() && !respuestaPendiente(paso)) paraReproduccion();
      else sigueReproduccion();
   }, Number($('ritmo').value));
}
function conmutaReproduccion() {
   if (reproduccion !== null) {
      paraReproduccion();
      return;
   }
   if (paso >= ultimoPaso()) irAPaso(0);
   $('reproducir').textContent = 'Parar';
   $('reproducir').setAttribute('aria-pressed', 'true');
   sigueReproduccion();
}

// A step of scale about screen point (sx, sy) (the wheel's pointer); from
// the buttons and keys, about the case's middle while it is in view, so
// that the case stays there, else about the view's middle.
function cambiaEscala(sentido, sx, sy) {
   const i = ESCALAS.indexOf(escala) + sentido;
   if (i < 0 || i >= ESCALAS.length) return;
   vistaEncuadrada = false;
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
// Steps and panel

function ultimoPaso() {
   return calculo ? calculo.numPasos - 1 : 0;
}

function irAPaso(k) {
   const nuevo = Math.max(0, Math.min(ultimoPaso(), k));
   if (nuevo !== paso) {
      correccionVista = null;   // the last answer's words belong to its step
      pistaVista = '';
   }
   paso = pasoElegido = nuevo;
   actualiza();
}

// The letter of a mark of t: E for a potentially entering edge, L for a
// potentially leaving one, '' for an edge without a t (the lesson's decision).
function letraDecision(d) {
   return d === N.decision.entra ? 'E' : d === N.decision.sale ? 'L' : '';
}

// The panel of the current step: a title with the step's place, the lesson's
// lines with the decision line marked, the pseudocode line, and at the last
// step the lesson's verdict line.
function textoPanel() {
   return textoPanelDe(paso, respuestaPendiente(paso));
}

// The same for step s; with `oculta` (the step's answers pending) as
// practice shows it before they are given.
function textoPanelDe(s, oculta) {
   const c = calculo, u = ultimoPaso();
   const t = textoLeccion(s);
   let titulo;
   if (!c.convexo) titulo = 'Polígono no convexo';
   else if (s === 0) titulo = 'Inicio (paso 0 de ' + u + ')';
   else if (s < u) titulo = 'Arista ' + pasoLeccion(s).arista + ' (paso ' + s + ' de ' + u + ')';
   else titulo = 'Final (paso ' + s + ' de ' + u + ')';
   const final = s === u && t.decision >= 0;
   if (oculta) {
      // The student answers first: the step's lines wait; the pseudocode
      // marks where the edge's numbers are computed, not what they decide.
      return { titulo: titulo, lineas: [], decision: -1, pseudocodigo: s < u ? 2 : -1, veredicto: '',
               fuera: false };
   }
   return { titulo: titulo, lineas: t.lineas, decision: t.decision, pseudocodigo: t.pseudocodigo,
            veredicto: final ? t.lineas[t.decision] : '', fuera: final && !c.dentro };
}

// ---------------------------------------------------------------------------
// Practice: before a step is shown, the student answers what it decides;
// the core checks each answer against the exact lesson at once and keeps
// the practice of the case (started again with any change of it): which
// question is open, the tries, the first-try score.

let practicando = false;
let correccionVista = null;   // { texto, bien } of the last answer, shown until the step changes
let pistaVista = '';
let versionPractica = -1;     // the case the words above belong to

function preguntasDe(s) {
   const n = L.numPreguntas(s), l = [];
   for (let i = 0; i < n; i++) l.push(L.pregunta(i));
   return l;
}

// The open question of step s, or -1.
function preguntaAbierta(s) {
   if (!practicando || !N || !calculo) return -1;
   return L.abierta(s);
}

function respuestaPendiente(s) { return preguntaAbierta(s) >= 0; }

function puntos() { return { a: L.puntos(0), n: L.puntos(1) }; }

// The choices of a question of choices, the core's: [token, words].
function opcionesDe(q) {
   const l = [];
   for (let i = 0; L.fichaOpcion(q, i); i++) {
      const t = L.textoOpcion(q, i);
      l.push([L.fichaOpcion(q, i), t.charAt(0).toUpperCase() + t.slice(1)]);
   }
   return l;
}

function contesta(texto) {
   const s = paso;
   if (preguntaAbierta(s) < 0) return;
   const bien = L.responde(s, texto) === 1;
   correccionVista = { texto: L.correccion(), bien: bien };
   versionPractica = version;
   pistaVista = '';
   if (bien) $('practica-respuesta').value = '';
   actualiza();
   // The next question's field, or the same one to try again.
   if (!$('practica-forma').hidden) $('practica-respuesta').focus();
   else if ($('practica-opciones').firstChild) $('practica-opciones').firstChild.focus();
}

function muestraPractica() {
   const el = $('practica');
   el.hidden = !practicando || !calculo.convexo;
   if (el.hidden) return;
   const s = paso, q = preguntaAbierta(s);
   const opciones = $('practica-opciones');
   const clave = version + ':' + s + ':' + q;
   if (opciones.dataset.clave !== clave) {
      opciones.dataset.clave = clave;
      opciones.textContent = '';
      const lista = opcionesDe(q);
      for (const [ficha, texto] of lista) {
         const b = document.createElement('button');
         b.type = 'button';
         b.textContent = texto;
         b.dataset.respuesta = ficha;
         b.onclick = () => contesta(ficha);
         opciones.appendChild(b);
      }
   }
   const numero = q === N.pregunta.t || q === N.pregunta.limite || q === N.pregunta.PE || q === N.pregunta.PL;
   $('practica-forma').hidden = !numero;
   $('practica-ayudas').hidden = q < 0;
   opciones.hidden = q < 0;
   let pregunta;
   if (q >= 0) pregunta = L.enunciado(s, q);
   else if (preguntasDe(s).length) pregunta = 'Paso resuelto.';
   else pregunta = 'Este paso no pregunta nada: sigue.';
   ponTexto('practica-pregunta', pregunta);
   if (versionPractica !== version) correccionVista = null;   // words of another case
   const c = $('practica-correccion');
   ponTexto('practica-correccion', correccionVista ? correccionVista.texto : '');
   c.className = correccionVista ? (correccionVista.bien ? 'bien' : 'mal') : '';
   ponTexto('practica-pista-texto', pistaVista);
   const p = puntos();
   ponTexto('practica-puntos', 'A la primera: ' + p.a + ' de ' + p.n);
}

function cambiaPractica(activa) {
   practicando = activa;
   correccionVista = null;
   pistaVista = '';
   claveTira = '';
   actualiza();
}

function verticesEditables() {
   const n = lista.length;
   return n >= 2 && lista[n - 1][0] === lista[0][0] && lista[n - 1][1] === lista[0][1] ? n - 1 : n;
}

// Sets an element's text only when it changes: a drag asks for the panel on
// every move, and most of it stays as it was.
function ponTexto(id, texto) {
   const el = $(id);
   if (el.textContent !== texto) el.textContent = texto;
}

// The lesson's lines of the step, one element each, the decision line
// marked; rebuilt only when they change, the box scrolled back to the top.
function ponLineas(lineas, decision) {
   const el = $('detalle');
   el.hidden = lineas.length === 0;
   const clave = decision + '\n' + lineas.join('\n');
   if (el.dataset.clave === clave) return;
   el.dataset.clave = clave;
   el.textContent = '';
   lineas.forEach((texto, i) => {
      const d = document.createElement('div');
      d.className = i === decision ? 'linea decision' : 'linea';
      d.textContent = texto;
      el.appendChild(d);
   });
   el.scrollTop = 0;
   muestraDecision();
}

// When the lines do not fit their box (text at 2x, a short window), the box
// scrolls as little as shows the decision line whole (its top, if it is
// taller than the box). Called as the lines change and as the box resizes.
function muestraDecision() {
   const el = $('detalle'), marcada = el.querySelector('.decision');
   if (!marcada || el.scrollHeight <= el.clientHeight) return;
   const caja = el.getBoundingClientRect(), linea = marcada.getBoundingClientRect();
   const arriba = caja.top + el.clientTop, abajo = arriba + el.clientHeight;
   if (linea.top < arriba || linea.bottom - linea.top > el.clientHeight)
      el.scrollTop += linea.top - arriba;
   else if (linea.bottom > abajo) el.scrollTop += linea.bottom - abajo;
}

// The pseudocode, once: one item a line.
function llenaPseudocodigo() {
   const ol = $('pseudocodigo');
   for (let i = 0; i < N.lineasPseudocodigo; i++) {
      const li = document.createElement('li');
      li.textContent = L.pseudocodigo(i);
      ol.appendChild(li);
   }
}

function marcaPseudocodigo(actual) {
   const items = $('pseudocodigo').children;
   for (let i = 0; i < items.length; i++) {
      const es = i === actual;
      if (items[i].classList.contains('actual') !== es) items[i].classList.toggle('actual', es);
      if (es) items[i].setAttribute('aria-current', 'step'); else items[i].removeAttribute('aria-current');
   }
}

function actualiza() {
   const t = textoPanel();
   ponTexto('paso', t.titulo);
   ponLineas(t.lineas, t.decision);
   marcaPseudocodigo(t.pseudocodigo);
   ponTexto('veredicto', t.veredicto);
   $('veredicto').className = t.fuera ? 'fuera' : '';
   muestraPractica();
   ponTexto('nombre-caso', nombreCaso);
   $('deshacer').disabled = historia.length === 0;
   $('rehacer').disabled = futuro.length === 0;
   const u = ultimoPaso();
   $('inicio').disabled = $('anterior').disabled = paso <= 0;
   $('final').disabled = $('siguiente').disabled = paso >= u;
   actualizaEdicion();
   pideDibujo();
   pideEnlace();
}

function actualizaEdicion() {
   const sel = $('punto');
   const nv = verticesEditables();
   const opciones = ['P0', 'P1'];
   for (let i = 0; i < nv; i++) opciones.push(String(i));
   if (sel.options.length !== opciones.length) {
      sel.textContent = '';
      for (const o of opciones) {
         const op = document.createElement('option');
         op.value = o;
         op.textContent = o === 'P0' || o === 'P1' ? o : 'v' + o;
         sel.appendChild(op);
      }
   }
   if (typeof seleccion === 'number' && seleccion >= nv) seleccion = 'P1';
   sel.value = String(seleccion);
   const p = coordenadas(seleccion);
   if (document.activeElement !== $('punto-x') && $('punto-x').value !== String(p[0])) $('punto-x').value = p[0];
   if (document.activeElement !== $('punto-y') && $('punto-y').value !== String(p[1])) $('punto-y').value = p[1];
   $('insertar').disabled = typeof seleccion !== 'number' || lista.length >= N.MAX_VERTICES;
   $('borrar').disabled = typeof seleccion !== 'number' || nv <= 3;
}

// ---------------------------------------------------------------------------
// Editing and history

function copiaCaso() {
   return { lista: lista.map((v) => v.slice()), p0: p0.slice(), p1: p1.slice(), nombre: nombreCaso };
}

function ponCaso(c) {
   lista = c.lista.map((v) => v.slice());
   p0 = c.p0.slice();
   p1 = c.p1.slice();
   nombreCaso = c.nombre;
}

function guardaHistoria() {
   if (!lista.length) return;
   historia.push(copiaCaso());
   if (historia.length > MAX_HISTORIA) historia.shift();
   futuro = [];
}

// One step back (deshaz) or forth (rehaz): the case on top of `desde` comes
// back, and the one it replaces goes onto `hacia`.
function recuperaCaso(desde, hacia) {
   if (!desde.length) return;
   hacia.push(copiaCaso());
   ponCaso(desde.pop());
   calcula();
   actualiza();
}

function deshaz() { recuperaCaso(historia, futuro); }
function rehaz() { recuperaCaso(futuro, historia); }

function coordenadas(cual) {
   if (cual === 'P0') return p0;
   if (cual === 'P1') return p1;
   return lista[cual];
}

// Moves a point to (x, y): the segment's ends, or a vertex (the first one
// takes its closing repeat along), and computes the case again.
function mueve(cual, x, y) {
   // Whole numbers within the 32 bits that the file and the core hold.
   x = Math.max(-2147483648, Math.min(2147483647, Math.trunc(x)));
   y = Math.max(-2147483648, Math.min(2147483647, Math.trunc(y)));
   if (cual === 'P0') p0 = [x, y];
   else if (cual === 'P1') p1 = [x, y];
   else {
      const cerrado = verticesEditables() === lista.length - 1;
      lista[cual] = [x, y];
      if (cual === 0 && cerrado) lista[lista.length - 1] = [x, y];
   }
   calcula();
   actualiza();
}

function inserta() {
   if (typeof seleccion !== 'number' || lista.length >= N.MAX_VERTICES) return;
   guardaHistoria();
   const i = seleccion, j = i + 1 < lista.length ? i + 1 : 0;
   const v = [Math.trunc((lista[i][0] + lista[j][0]) / 2), Math.trunc((lista[i][1] + lista[j][1]) / 2)];
   lista.splice(i + 1, 0, v);
   seleccion = i + 1;
   calcula();
   actualiza();
}

function borra() {
   if (typeof seleccion !== 'number' || verticesEditables() <= 3) return;
   guardaHistoria();
   const cerrado = verticesEditables() === lista.length - 1;
   lista.splice(seleccion, 1);
   if (seleccion === 0 && cerrado) lista[lista.length - 1] = lista[0].slice();
   seleccion = Math.max(0, seleccion - 1);
   calcula();
   actualiza();
}

// The case in the loader's format.
function textoCaso() {
   const l = [String(lista.length)];
   for (const v of lista) l.push(v[0] + ' ' + v[1]);
   l.push(p0[0] + ' ' + p0[1]);
   l.push(p1[0] + ' ' + p1[1]);
   return l.join('\n') + '\n';
}

function descarga(blob, nombre) {
   const a = document.createElement('a');
   a.href = URL.createObjectURL(blob);
   a.download = nombre;
   document.body.appendChild(a);
   a.click();
   a.remove();
   setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

function nombreDescarga(extension) {
   const base = (nombreCaso || 'caso').replace(/\.[^.]*$/, '') || 'caso';
   return base + extension;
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

// ---------------------------------------------------------------------------
// Slides: "Imagen" and "Todos los pasos"
//
// A slide is the view as the canvas shows it (its very pixels, without the
// edit ring of the layer above) and beside it, or under it when the canvas
// is taller than wide, the step's title and lines as the panel shows them
// (the decision line marked as the panel marks it), the verdict and the
// strip of t, at the text scale chosen, on a light background. Its size
// comes from the canvas, the text scale and the case, never from the step,
// so that every step's slide is a frame of the same size.

const DIAPOSITIVA = {
   margen: 12,                    // around the text, px at 1x
   titulo: 15, filaTitulo: 22,    // the title's font and row
   letra: 13, fila: 18,           // the lines' font and row
   sangria: 7, derecha: 3,        // a line's text from its box's left and right edges
   barra: 4,                      // the decision line's bar on its left
   veredicto: 15, filaVeredicto: 21,
   hueco: 8,                      // between the parts
   anchoMaximo: 600,              // lines wider than this wrap, px at 1x
   fondo: '#f4f4f0', tinta: '#000000', fuera: '#aa0000'
};

// The fonts the panel writes with: its monospaced lines and its text.
function fuentesPanel() {
   return { mono: getComputedStyle($('detalle')).fontFamily, texto: getComputedStyle(document.body).fontFamily };
}

// A text's rows within `ancho` px in the font set on g: broken after a
// space where it can, else where it must.
function parteTexto(g, texto, ancho) {
   if (g.measureText(texto).width <= ancho) return [texto];
   const filas = [];
   let resto = texto;
   while (resto.length) {
      let n = 1;
      while (n < resto.length && g.measureText(resto.slice(0, n + 1)).width <= ancho) n++;
      if (n < resto.length) {
         const espacio = resto.lastIndexOf(' ', n);
         if (espacio > 0) n = espacio + 1;
      }
      filas.push(resto.slice(0, n));
      resto = resto.slice(n);
   }
   return filas;
}

// The rows of a slide's text: the title, the step's lines (the decision
// line marked) and the verdict, each broken within `ancho` px; each row
// with its kind, text, font, indent (px from the text's left), height and
// the room above it.
function filasDiapositiva(g, t, ancho, fuentes) {
   const D = DIAPOSITIVA, filas = [];
   const pon = (clase, texto, fuente, sangria, alto, hueco) => {
      g.font = fuente;
      parteTexto(g, texto, ancho - sangria - (sangria ? D.derecha : 0)).forEach((f, i) =>
         filas.push({ clase: clase, texto: f, fuente: fuente, sangria: sangria, alto: alto, hueco: i ? 0 : hueco }));
   };
   pon('titulo', t.titulo, 'bold ' + D.titulo + 'px ' + fuentes.texto, 0, D.filaTitulo, 0);
   t.lineas.forEach((l, i) => {
      const decision = i === t.decision;
      pon(decision ? 'decision' : 'linea', l, (decision ? 'bold ' : '') + D.letra + 'px ' + fuentes.mono,
          D.sangria, D.fila, i ? 0 : D.hueco / 2);
   });
   if (t.veredicto)
      pon(t.fuera ? 'fuera' : 'veredicto', t.veredicto, (t.fuera ? 'bold ' : '') + D.veredicto + 'px ' + fuentes.texto,
          0, D.filaVeredicto, D.hueco);
   return filas;
}

function altoFilas(filas) {
   return filas.reduce((a, f) => a + f.hueco + f.alto, 0);
}

// The slides' layout for a canvas of W x H pixels at text scale k: the
// text's width (beside the view, its widest row over every step, within
// the strip's least width and anchoMaximo; under it, the view's width), its
// height (the most any step needs) and the strip under it, the same on
// every slide; the slide's size and where the text goes (ancho, alto, x, y:
// screen px; the rest px at 1x).
function disposicionDiapositiva(W, H, k) {
   const D = DIAPOSITIVA, fuentes = fuentesPanel();
   const g = document.createElement('canvas').getContext('2d');
   const abajo = H > W;
   const textos = [];
   for (let s = 0; s <= ultimoPaso(); s++) textos.push(textoPanelDe(s, false));
   let interior;
   if (abajo) interior = Math.max(TIRA_MINIMA, Math.floor(W / k) - 2 * D.margen);
   else {
      let mayor = 0;
      for (const t of textos)
         for (const f of filasDiapositiva(g, t, Infinity, fuentes)) {
            g.font = f.fuente;
            mayor = Math.max(mayor, g.measureText(f.texto).width + f.sangria + (f.sangria ? D.derecha : 0));
         }
      interior = Math.max(TIRA_MINIMA, Math.min(D.anchoMaximo, Math.ceil(mayor)));
   }
   let texto = 0;
   for (const t of textos) texto = Math.max(texto, altoFilas(filasDiapositiva(g, t, interior, fuentes)));
   texto = Math.ceil(texto);
   const ancho = interior + 2 * D.margen, alto = D.margen + texto + D.hueco + TIRA_ALTO + D.margen;
   const d = { k: k, interior: interior, texto: texto, fuentes: fuentes };
   if (abajo) Object.assign(d, { ancho: Math.max(W, ancho * k), alto: H + alto * k, x: 0, y: H });
   else Object.assign(d, { ancho: W + ancho * k, alto: Math.max(H, alto * k), x: W, y: 0 });
   return d;
}

// Draws on canvas c (of the layout's size) the slide of step s: the view by
// ponVista(g) at the top-left corner, the panel's text t and the strip of
// step s (with `oculta`, as practice shows it before the answers).
function pintaDiapositiva(c, d, s, t, oculta, ponVista) {
   const D = DIAPOSITIVA, g = c.getContext('2d');
   g.setTransform(1, 0, 0, 1, 0, 0);
   g.fillStyle = D.fondo;
   g.fillRect(0, 0, c.width, c.height);
   ponVista(g);
   g.setTransform(d.k, 0, 0, d.k, d.x, d.y);
   const raiz = getComputedStyle(document.documentElement);
   const marca = raiz.getPropertyValue('--marca-decision').trim(), borde = raiz.getPropertyValue('--borde-decision').trim();
   g.textBaseline = 'middle';
   g.textAlign = 'left';
   let y = D.margen;
   for (const f of filasDiapositiva(g, t, d.interior, d.fuentes)) {
      y += f.hueco;
      if (f.clase === 'decision') {
         g.fillStyle = marca;
         g.fillRect(D.margen, y, d.interior, f.alto);
         g.fillStyle = borde;
         g.fillRect(D.margen, y, D.barra, f.alto);
      }
      g.font = f.fuente;
      g.fillStyle = f.clase === 'fuera' ? D.fuera : D.tinta;
      g.fillText(f.texto, D.margen + f.sangria, y + f.alto / 2);
      y += f.alto;
   }
   // The strip, at the same place on every slide.
   const svg = $('tira-diapositiva');
   ponTira(svg, s, oculta, d.interior, 1);
   pintaSvg(g, svg, D.margen, D.margen + d.texto + D.hueco, d.interior, TIRA_ALTO);
   svg.textContent = '';
}

// Copies the strip drawn in svg (lines, boxes, paths and texts, in their
// computed styles) onto g, its box at (x, y), ancho x alto.
function pintaSvg(g, svg, x, y, ancho, alto) {
   const estilo = getComputedStyle(svg);
   g.fillStyle = estilo.backgroundColor;
   g.fillRect(x, y, ancho, alto);
   g.save();
   g.translate(x, y);
   const numero = (el, a) => Number(el.getAttribute(a)) || 0;
   for (const el of svg.querySelectorAll('line, rect, path, text')) {
      const e = getComputedStyle(el);
      if (e.visibility !== 'visible' || e.display === 'none') continue;
      let figura = null;
      if (el.tagName === 'line') {
         figura = new Path2D();
         figura.moveTo(numero(el, 'x1'), numero(el, 'y1'));
         figura.lineTo(numero(el, 'x2'), numero(el, 'y2'));
      } else if (el.tagName === 'rect') {
         figura = new Path2D();
         figura.rect(numero(el, 'x'), numero(el, 'y'), numero(el, 'width'), numero(el, 'height'));
      } else if (el.tagName === 'path') figura = new Path2D(el.getAttribute('d') || '');
      if (figura) {
         if (e.fill !== 'none' && el.tagName !== 'line') {
            g.fillStyle = e.fill;
            g.fill(figura);
         }
         if (e.stroke !== 'none') {
            g.strokeStyle = e.stroke;
            g.lineWidth = parseFloat(e.strokeWidth) || 1;
            const trazos = e.strokeDasharray === 'none' ? [] : e.strokeDasharray.split(/[\s,]+/).map(parseFloat);
            g.setLineDash(trazos.filter((v) => v >= 0));
            g.stroke(figura);
            g.setLineDash([]);
         }
         continue;
      }
      // A text: its anchor, its font and its colour.
      g.font = e.fontStyle + ' ' + e.fontWeight + ' ' + e.fontSize + ' ' + e.fontFamily;
      g.textAlign = e.textAnchor === 'middle' ? 'center' : e.textAnchor === 'end' ? 'right' : 'left';
      g.textBaseline = 'alphabetic';
      g.fillStyle = e.fill;
      g.fillText(el.textContent, numero(el, 'x'), numero(el, 'y'));
   }
   g.restore();
   g.strokeStyle = estilo.borderTopColor;
   g.lineWidth = 1;
   g.strokeRect(x + 0.5, y + 0.5, ancho - 1, alto - 1);
}

// A step's picture's name: paso_00.png, paso_01.png... (two digits at least).
function nombrePaso(s) {
   return 'paso_' + String(s).padStart(2, '0') + '.png';
}

// A canvas as PNG bytes.
function bytesPng(c) {
   return new Promise((hecho, falla) => c.toBlob((b) => {
      if (!b) falla(new Error('el navegador no pudo hacer el PNG'));
      else b.arrayBuffer().then((a) => hecho(new Uint8Array(a)), falla);
   }, 'image/png'));
}

// "Imagen": the slide of the step on show, as the page shows it now (with
// practice on, without what the step's pending answers would tell).
function guardaImagen() {
   if (pendiente) dibuja();
   const d = disposicionDiapositiva(vista.width, vista.height, escalaTexto);
   const c = document.createElement('canvas');
   c.width = d.ancho;
   c.height = d.alto;
   const oculta = respuestaPendiente(paso);
   pintaDiapositiva(c, d, paso, textoPanelDe(paso, oculta), oculta, (g) => g.drawImage(vista, 0, 0));
   const s = paso;
   c.toBlob((b) => {
      if (b) descarga(b, nombrePaso(s));
      else muestraError('No se guardó la imagen: el navegador no pudo hacer el PNG de ' + c.width + ' × ' +
                        c.height + ' píxeles.');
   }, 'image/png');
}

// "Todos los pasos": one file, pasos.zip, with the slide of every step as
// "Imagen" makes it at the view of now (practice's answers shown), and
// pasos_animados.png, the steps as an animated PNG (1.2 s each, 4 s the
// last, looping). The slides are drawn off the page, from the core, at the
// view, labels and text scale taken at the start: the page's step and view
// never change. An edit of the case meanwhile stops it.
const DURACION_PASO = 1200, DURACION_ULTIMO = 4000;   // ms
let exportando = false;

async function guardaTodosLosPasos() {
   if (exportando || !N) return;
   exportando = true;
   const boton = $('todos-pasos');
   boton.disabled = true;
   try {
      if (pendiente) dibuja();
      const v = vistaActual(), W = vista.width, H = vista.height, antes = version, u = ultimoPaso();
      const d = disposicionDiapositiva(W, H, v.texto);
      const c = document.createElement('canvas');
      c.width = d.ancho;
      c.height = d.alto;
      const imagen = new ImageData(W, H), pix = new Uint32Array(imagen.data.buffer);
      const pngs = [];
      for (let s = 0; s <= u; s++) {
         if (version !== antes) throw new Error('el caso cambió mientras se hacían las diapositivas');
         ponTexto('exportacion', 'Paso ' + s + ' de ' + u + '…');
         const numeros = vistaDelNucleo(s, v, W, H, false);
         if (!numeros) throw new Error('no hay memoria para dibujar la vista');
         for (let i = 0; i < numeros.length; i++) pix[i] = PALETA[numeros[i]];
         pintaDiapositiva(c, d, s, textoPanelDe(s, false), false, (g) => g.putImageData(imagen, 0, 0));
         pngs.push(await bytesPng(c));
      }
      if (version !== antes) throw new Error('el caso cambió mientras se hacían las diapositivas');
      ponTexto('exportacion', 'Escribiendo pasos.zip…');
      const duraciones = pngs.map((_, s) => s === u ? DURACION_ULTIMO : DURACION_PASO);
      const entradas = pngs.map((b, s) => ({ nombre: nombrePaso(s), partes: [b] }));
      entradas.push({ nombre: 'pasos_animados.png', partes: apngDe(pngs, duraciones) });
      descarga(new Blob(zipDe(entradas, new Date()), { type: 'application/zip' }), 'pasos.zip');
   } catch (e) {
      muestraError('No se escribió pasos.zip: ' + (e && e.message ? e.message : e) + '.');
   } finally {
      exportando = false;
      boton.disabled = false;
      ponTexto('exportacion', '');
      pideDibujo();   // the core's drawing buffers held the slides' views
   }
}

// ---------------------------------------------------------------------------
// PNG, animated PNG and ZIP, written here

// CRC-32 as PNG and ZIP compute it (the reflected polynomial 0xEDB88320).
const TABLA_CRC = new Uint32Array(256);
for (let n = 0; n < 256; n++) {
   let c = n;
   for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
   TABLA_CRC[n] = c >>> 0;
}

// The CRC-32 of the bytes of `partes` (Uint8Arrays) one after the other.
function crc32(partes) {
   let c = 0xFFFFFFFF;
   for (const p of partes)
      for (let i = 0; i < p.length; i++) c = TABLA_CRC[(c ^ p[i]) & 255] ^ (c >>> 8);
   return (c ^ 0xFFFFFFFF) >>> 0;
}

function largoDe(partes) { return partes.reduce((n, p) => n + p.length, 0); }
function ascii(t) { return Uint8Array.from(t, (c) => c.charCodeAt(0)); }

// Bytes of whole numbers, big-endian (PNG) or little-endian (ZIP): [value, bytes] pairs.
function bytesDe(campos, menor) {
   const b = new Uint8Array(campos.reduce((n, [, t]) => n + t, 0)), v = new DataView(b.buffer);
   let p = 0;
   for (const [n, t] of campos) {
      if (t === 1) v.setUint8(p, n);
      else if (t === 2) v.setUint16(p, n, menor);
      else v.setUint32(p, n, menor);
      p += t;
   }
   return b;
}

const FIRMA_PNG = Uint8Array.of(137, 80, 78, 71, 13, 10, 26, 10);

// The chunks of a PNG: its type, its data and the whole chunk (views into
// `bytes`), up to IEND.
function trozosPng(bytes) {
   if (bytes.length < 8 || FIRMA_PNG.some((b, i) => bytes[i] !== b)) throw new Error('un fotograma no es un PNG');
   const v = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength), l = [];
   for (let p = 8; ;) {
      if (p + 12 > bytes.length) throw new Error('un fotograma PNG está cortado');
      const largo = v.getUint32(p), tipo = String.fromCharCode(...bytes.subarray(p + 4, p + 8));
      if (p + 12 + largo > bytes.length) throw new Error('un fotograma PNG está cortado');
      l.push({ tipo: tipo, datos: bytes.subarray(p + 8, p + 8 + largo), entero: bytes.subarray(p, p + 12 + largo) });
      p += 12 + largo;
      if (tipo === 'IEND') return l;
   }
}

// A chunk of `tipo` holding `partes`: its length, type, data and CRC.
function trozo(tipo, partes) {
   const t = ascii(tipo);
   return [bytesDe([[largoDe(partes), 4]]), t, ...partes, bytesDe([[crc32([t, ...partes]), 4]])];
}

// The animated PNG of the frames `pngs` (PNGs of one size and kind), frame
// i shown duraciones[i] ms, looping forever: the first frame's IHDR, acTL,
// then each frame's fcTL (full size, dispose NONE, blend SOURCE) and its
// image data, IDAT for the first (the picture of a reader without APNG) and
// fdAT for the others, the sequence numbers counting from 0 without gaps;
// IEND. Returns the file's bytes as a list of parts.
function apngDe(pngs, duraciones) {
   const trozos = pngs.map(trozosPng);
   const ihdr = trozos[0][0];
   if (ihdr.tipo !== 'IHDR' || ihdr.datos.length !== 13) throw new Error('un fotograma PNG no empieza por IHDR');
   for (const t of trozos)
      if (t[0].tipo !== 'IHDR' || t[0].datos.some((b, i) => b !== ihdr.datos[i]))
         throw new Error('los fotogramas no son PNG del mismo tamaño y clase');
   const cabecera = new DataView(ihdr.datos.buffer, ihdr.datos.byteOffset, 8);
   const ancho = cabecera.getUint32(0), alto = cabecera.getUint32(4);
   const partes = [FIRMA_PNG, ...trozo('IHDR', [ihdr.datos]), ...trozo('acTL', [bytesDe([[pngs.length, 4], [0, 4]])])];
   // What the first frame says of its colours before its data (sRGB, gAMA,
   // iCCP and the like), as it says it.
   for (const c of trozos[0].slice(1)) {
      if (c.tipo === 'IDAT') break;
      partes.push(c.entero);
   }
   let secuencia = 0;
   trozos.forEach((t, f) => {
      partes.push(...trozo('fcTL', [bytesDe([[secuencia++, 4], [ancho, 4], [alto, 4], [0, 4], [0, 4],
                                             [duraciones[f], 2], [1000, 2], [0, 1], [0, 1]])]));
      for (const c of t) {
         if (c.tipo !== 'IDAT') continue;
         if (f === 0) partes.push(c.entero);
         else partes.push(...trozo('fdAT', [bytesDe([[secuencia++, 4]]), c.datos]));
      }
   });
   partes.push(...trozo('IEND', []));
   return partes;
}

// A ZIP file of `entradas` ({nombre, partes}: an ASCII name and the bytes
// as a list of Uint8Arrays), stored as they are (no compression), each with
// its CRC-32 and sizes, the central directory and its end record; the
// entries dated `fecha` (local time, as ZIP dates go). Returns the file as
// a list of parts.
function zipDe(entradas, fecha) {
   const hora = (fecha.getHours() << 11) | (fecha.getMinutes() << 5) | (fecha.getSeconds() >> 1);
   const dia = ((Math.max(1980, fecha.getFullYear()) - 1980) << 9) | ((fecha.getMonth() + 1) << 5) | fecha.getDate();
   const partes = [], central = [];
   let desplazamiento = 0;
   for (const e of entradas) {
      const nombre = ascii(e.nombre), largo = largoDe(e.partes), crc = crc32(e.partes);
      if (largo > 0xFFFFFFFF || desplazamiento > 0xFFFFFFFF) throw new Error('las imágenes no caben en un .zip');
      const comun = [[10, 2], [0, 2], [0, 2], [hora, 2], [dia, 2], [crc, 4], [largo, 4], [largo, 4],
                     [nombre.length, 2], [0, 2]];
      const local = bytesDe([[0x04034b50, 4], ...comun], true);
      partes.push(local, nombre, ...e.partes);
      central.push(bytesDe([[0x02014b50, 4], [20, 2], ...comun, [0, 2], [0, 2], [0, 2], [0, 4],
                            [desplazamiento, 4]], true), nombre);
      desplazamiento += local.length + nombre.length + largo;
   }
   const tamCentral = largoDe(central);
   if (entradas.length > 0xFFFF || desplazamiento + tamCentral > 0xFFFFFFFF)
      throw new Error('las imágenes no caben en un .zip');
   const fin = bytesDe([[0x06054b50, 4], [0, 2], [0, 2], [entradas.length, 2], [entradas.length, 2],
                        [tamCentral, 4], [desplazamiento, 4], [0, 2]], true);
   return partes.concat(central, [fin]);
}

// ---------------------------------------------------------------------------
// Messages

let focoAntesDeError = null;

function muestraError(texto) {
   $('error-texto').textContent = texto;
   focoAntesDeError = document.activeElement;
   $('error').hidden = false;
   $('error-vale').focus();
}

function cierraError() {
   $('error').hidden = true;
   if (focoAntesDeError && focoAntesDeError.focus) focoAntesDeError.focus();
}

// ---------------------------------------------------------------------------
// Input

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
      if (x !== despX || y !== despY) {
         despX = x;
         despY = y;
         vistaEncuadrada = false;
         ajustaDesplazamiento();
         pideDibujo();
         pideEnlace();
      }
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
   escala = nueva;
   despX = x;
   despY = y;
   vistaEncuadrada = false;
   ajustaDesplazamiento();
   muestraEscala();
   pideDibujo();
   pideEnlace();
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
      vistaEncuadrada = false;
      ajustaDesplazamiento();
      pideDibujo();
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

// The largest file the page reads. A polygon file of the most vertices the
// core takes is some kilobytes: a larger file is no polygon file, and
// reading it whole would hold the page (or fail without a word).
const TAM_MAXIMO_FICHERO = 4 * 1024 * 1024;

// 2684354560 -> "2 684 354 560" (no-break spaces between the groups).
function agrupaCifras(n) {
   return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '\u00a0');
}

// Why the browser could not read a file, from the error its read gave.
function causaDeLectura(e) {
   const nombre = e && e.name;
   if (nombre === 'NotFoundError') return 'ya no está (se borró o se movió después de elegirlo)';
   if (nombre === 'NotReadableError') return 'el navegador no puede leerlo (sin permiso, o cambió después de elegirlo)';
   if (nombre === 'SecurityError') return 'el navegador no deja leerlo';
   return 'el navegador no pudo leerlo' + (nombre ? ' (' + nombre + ')' : '');
}

// Reads a chosen or dropped file and loads it. A file above the limit is
// refused before any byte of it is read, and a read that fails says why;
// either way the case stays as it was.
function leeFichero(f) {
   if (f.size > TAM_MAXIMO_FICHERO) {
      muestraError('no se puede leer el fichero ' + f.name + ': ocupa ' + agrupaCifras(f.size) +
                   ' bytes, y un fichero de polígono no pasa de 4 MiB');
      return;
   }
   f.arrayBuffer().then((b) => cargaBytes(f.name, new Uint8Array(b)),
                        (e) => muestraError('no se puede leer el fichero ' + f.name + ': ' + causaDeLectura(e)));
}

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

// ---------------------------------------------------------------------------
// Start

function llenaEjemplos() {
   const nombres = N.M.FS.readdir('/ejemplos').filter((n) => n.endsWith('.txt')).sort();
   for (const n of nombres) {
      const op = document.createElement('option');
      op.value = n;
      op.textContent = n;
      $('ejemplos').appendChild(op);
   }
   return nombres;
}

const inicioCarga = performance.now();

// What scripts (the page's tests and benchmarks) may call: the same paths as
// the buttons, and the state the page shows.
window.volunt2 = {
   listo: false,
   tiempoCarga: null,   // ms from this script's start to the page drawn and usable
   usable: null,        // ms from the navigation's start to the same
   cargaTexto: (nombre, texto) => cargaBytes(nombre, new TextEncoder().encode(texto)),
   cargaBytes: cargaBytes,
   cargaEjemplo: (nombre) => cargaRuta('/ejemplos/' + nombre, nombre),
   cargaEjercicio: cargaEjercicio,
   encuadra: encuadra,
   encuadre: encuadre,   // the fit, without taking it
   mueve: (cual, x, y) => { guardaHistoria(); mueve(cual, x, y); },
   arrastra: (cual, x, y) => mueve(cual, x, y),   // a drag's later moves: no new undo step
   dibujaYa: () => dibuja(),
   ultimoDibujo: () => ultimoDibujo,
   irAPaso: irAPaso,
   fijaVista: (e, x, y) => { escala = e; despX = x; despY = y; vistaEncuadrada = false; fijaEscala(e, 0, 0); dibuja(); },
   aPantalla: aPantalla,
   textoCaso: textoCaso,
   real: (v) => textoReal(v),
   practica: () => ({ activa: practicando, pregunta: preguntaAbierta(paso), puntos: puntos() }),
   estado: () => ({
      nombre: nombreCaso, lista: lista, p0: p0, p1: p1, paso: paso, ultimoPaso: ultimoPaso(), version: version,
      escala: escala, despX: despX, despY: despY, encuadrada: vistaEncuadrada, lienzo: [vista.width, vista.height],
      texto: escalaTexto, exportando: exportando,
      convexo: calculo.convexo, dentro: calculo.dentro, veredicto: calculo.veredicto,
      tE: textoReal(calculo.tE), tL: textoReal(calculo.tL),
      PE: [textoReal(calculo.PE[0]), textoReal(calculo.PE[1])],
      PL: [textoReal(calculo.PL[0]), textoReal(calculo.PL[1])],
      aristas: calculo.aristas.map((a) => ({
         N: [textoReal(a.nx), textoReal(a.ny)], M: [textoReal(a.mx), textoReal(a.my)],
         den: textoReal(a.den), num: textoReal(a.num), t: textoReal(a.t),
         tE: textoReal(a.tE), tL: textoReal(a.tL)
      })),
      historia: historia.length, futuro: futuro.length
   })
};

tira.setAttribute('height', TIRA_ALTO);   // its room from the start: the canvas keeps its size
colocaTira();
VENTANA_CORTA.addEventListener('change', colocaTira);
performance.mark('volunt2-guion');
// ---------------------------------------------------------------------------
// The address: the case, the step, the view and practice mode kept in the
// fragment (nothing goes to a server), so that a link opens the same lesson.
// "#caso=N,x,y,...,x0,y0,x1,y1&paso=S&escala=E&desp=X,Y&practica=1&texto=2":
// the case's numbers as the loader's file holds them; the text scale when
// it is 2. An address that does not
// hold a valid case opens the default sample and says why.

const LARGO_ENLACE = 20000;   // characters of a fragment read at most
let enlaceEspera = null;

function fragmentoActual() {
   const numeros = [lista.length];
   for (const v of lista) numeros.push(v[0], v[1]);
   numeros.push(p0[0], p0[1], p1[0], p1[1]);
   return 'caso=' + numeros.join(',') + '&paso=' + paso + '&escala=' + escala + '&desp=' + despX + ',' + despY +
          (practicando ? '&practica=1' : '') + (escalaTexto === 2 ? '&texto=2' : '');
}

// Keeps the address up to date, at most a few times a second (a drag moves
// on every frame, and browsers limit how often an address may change).
function pideEnlace() {
   if (enlaceEspera !== null) return;
   enlaceEspera = setTimeout(() => {
      enlaceEspera = null;
      const f = '#' + fragmentoActual();
      if (location.hash !== f) history.replaceState(null, '', f);
   }, 250);
}

// The fields of a fragment, or the reason it cannot be read.
function leeFragmento(hash) {
   if (hash.length > LARGO_ENLACE) return { error: 'el enlace es demasiado largo' };
   const campos = {};
   for (const parte of hash.replace(/^#/, '').split('&')) {
      if (!parte) continue;
      const i = parte.indexOf('=');
      const clave = i < 0 ? parte : parte.slice(0, i), valor = i < 0 ? '' : parte.slice(i + 1);
      if (!['caso', 'ejercicio', 'paso', 'escala', 'desp', 'practica', 'texto'].includes(clave))
         return { error: 'no se entiende «' + clave.slice(0, 20) + '»' };
      campos[clave] = valor;
   }
   const entero = (t) => /^-?\d{1,10}$/.test(t) ? Number(t) : NaN;
   const r = {};
   if (campos.caso !== undefined) {
      const numeros = campos.caso.split(',').map(entero);
      if (numeros.some((v) => !Number.isSafeInteger(v))) return { error: 'el caso ha de ser una lista de enteros' };
      const n = numeros[0];
      if (!(n >= 0) || numeros.length !== 1 + 2 * n + 4) return { error: 'el caso no trae N vértices y los dos extremos' };
      const lineas = [String(n)];
      for (let i = 1; i < numeros.length; i += 2) lineas.push(numeros[i] + ' ' + numeros[i + 1]);
      r.texto = lineas.join('\n') + '\n';
   }
   if (campos.ejercicio !== undefined) {
      if (!/^[a-z_]{1,24}-\d{1,10}$/.test(campos.ejercicio)) return { error: 'el ejercicio ha de ser un código como cruza-17' };
      r.ejercicio = campos.ejercicio;
   }
   if (campos.paso !== undefined) {
      r.paso = entero(campos.paso);
      if (!(r.paso >= 0)) return { error: 'el paso ha de ser un entero de 0 en adelante' };
   }
   if (campos.escala !== undefined) {
      r.escala = Number(campos.escala);
      if (!ESCALAS.includes(r.escala)) return { error: 'la escala ha de ser una de ' + ESCALAS.join(', ') };
   }
   if (campos.desp !== undefined) {
      const d = campos.desp.split(',').map(entero);
      if (d.length !== 2 || d.some((v) => !Number.isSafeInteger(v) || Math.abs(v) > 100000))
         return { error: 'el desplazamiento ha de ser dos enteros' };
      r.desp = d;
   }
   if (campos.practica !== undefined) r.practica = campos.practica === '1';
   if (campos.texto !== undefined) {
      if (campos.texto !== '1' && campos.texto !== '2') return { error: 'el texto ha de ser 1 o 2' };
      r.escalaTexto = Number(campos.texto);
   }
   return r;
}

// Opens what the address holds; 1 when it held a case. A fragment that does
// not read, or a case the core refuses, leaves the default sample on show
// with a box that says why.
function abreEnlace(hash) {
   if (!hash || hash === '#') return 0;
   const f = leeFragmento(hash);
   if (f.error) {
      muestraError('El enlace no trae un caso que se pueda abrir: ' + f.error + '. Se muestra el ejemplo.');
      return 0;
   }
   if (f.texto !== undefined && !cargaBytes('enlace.txt', new TextEncoder().encode(f.texto))) return 0;
   if (f.texto === undefined && f.ejercicio !== undefined && !cargaEjercicio(f.ejercicio)) return 0;
   if (f.practica !== undefined) {
      $('practicar').checked = f.practica;
      practicando = f.practica;
   }
   if (f.escalaTexto !== undefined) fijaEscalaTexto(f.escalaTexto);
   // A view in the address is kept as it is: the link shows what its sender saw.
   if (f.escala !== undefined || f.desp !== undefined) vistaEncuadrada = false;
   if (f.escala !== undefined) {
      escala = f.escala;
      fijaEscala(f.escala, 0, 0);
   }
   if (f.desp !== undefined) {
      despX = f.desp[0];
      despY = f.desp[1];
      ajustaDesplazamiento();
   }
   if (f.paso !== undefined) irAPaso(f.paso);
   actualiza();
   return f.texto !== undefined || f.ejercicio !== undefined;
}

function copiaEnlace() {
   const f = '#' + fragmentoActual();
   history.replaceState(null, '', f);
   const enlace = location.href;
   const hecho = () => ponTexto('enlace-copiado', 'Enlace copiado.');
   const aMano = () => {
      // Without the clipboard (a page opened from disk may not have it):
      // the link selected in a field, to copy by hand.
      const campo = $('enlace-texto');
      campo.hidden = false;
      campo.value = enlace;
      campo.select();
      ponTexto('enlace-copiado', 'Cópialo con Ctrl+C.');
   };
   if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(enlace).then(hecho, aMano);
   else aMano();
}

Nucleo().then((M) => {
   performance.mark('volunt2-nucleo');
   enlaza(M);
   performance.mark('volunt2-rejilla');
   conecta();
   llenaPseudocodigo();
   const nombres = llenaEjemplos();
   const primero = nombres.includes('cuadrado.txt') ? 'cuadrado.txt' : nombres[0];
   cargaRuta('/ejemplos/' + primero, primero);
   historia = [];
   abreEnlace(location.hash);
   historia = [];
   window.addEventListener('hashchange', () => {
      if (location.hash !== '#' + fragmentoActual()) abreEnlace(location.hash);
   });
   actualiza();
   dibuja();
   performance.mark('volunt2-usable');
   window.volunt2.tiempoCarga = performance.now() - inicioCarga;
   window.volunt2.usable = performance.now();
   window.volunt2.listo = true;
   document.body.dataset.listo = '1';
});

})();
