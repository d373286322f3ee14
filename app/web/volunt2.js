// The page's start: the clipping core (nucleo.js, the C++ core compiled to
// WebAssembly) loaded and bound, the state the page's scripts share, what
// the page's tests may call, and the page started once the core is there.
//
// Every number of the method (turns, normals, midpoints, D.N, (P0-M).N, t,
// the running tE and tL, PE, PL, the verdict) is read from the core's
// records; the steps, the panel's text, the pseudocode line, the exact t
// values and the verdict are the core's lesson of the case; the loader, the
// file's refusals and the number texts come from the core as well. The
// page's scripts hold only the drawing (the canvas as the program draws it,
// pixel for pixel, the step annotations over it and the strip of the
// parameter t), the view (scale, offset and text scale), the editing with
// its undo history, the slides of "Imagen" and "Todos los pasos" (with the
// PNG chunks, the animated PNG and the ZIP file written there), and the
// buttons and keys. Nothing of the method is decided in them.
//
// They are classic scripts, not modules (a page opened from file:// may not
// load ES modules), each for one concern, loaded by index.html after
// nucleo.js in this order:
//   caso.js          the case through the core, its lesson, editing and undo
//   dibujo.js        the canvas, the palette, the strip of t, scale and fit
//   panel.js         the steps, the panel's text, practice, the error box
//   entrada.js       pointer, touch, wheel and keys; the controls wired up
//   ficheros.js      files, samples, exercises, "Descargar", the link
//   diapositivas.js  "Imagen" and "Todos los pasos", their PNG, APNG and ZIP
//   volunt2.js       this one, last
// Classic scripts share one top-level scope: each declares its functions,
// its constants and the state only it uses, and the state that more than
// one of them reads or writes is declared here. At load the others only
// declare (and compute their own constants): nothing of theirs is called
// before this script, last, has declared the shared state and starts the
// page, so that every name is there before it is used. No two scripts
// declare the same name, and none a name that nucleo.js uses (Nucleo,
// Module, module, exports, define).
'use strict';

// ---------------------------------------------------------------------------
// The state the scripts share

// The core, bound by enlaza.
let N = null;                 // the core's module, its records' addresses and fields (enlaza)
// The core's functions (web_calcula, web_carga, web_texto_no_convexo,
// web_texto, web_real), bound by enlaza.
let nucleoCalcula = null, nucleoCarga = null, nucleoTextoNoConvexo = null, nucleoTexto = null;
let textoReal = null;
let L = null;                 // the core's lesson functions (enlaza)

// The case and its lesson.
let lista = [];               // the polygon's entries [x, y], closing repeat included (canvas px)
let p0 = [0, 0], p1 = [0, 0]; // the segment's endpoints (canvas px)
let nombreCaso = '';          // the file's name, for the messages and the download
let calculo = null;           // what the core computed for the current case
let paso = 0;                 // the lesson's step: 0 start, 1 .. m the edges, m + 1 the verdict
let pasoElegido = 0;          // the step last chosen: kept through edits (and a concave state)
let version = 0;              // counts the core's runs (calcula)
let historia = [], futuro = []; // the cases that undo and redo bring back (copiaCaso), newest last
let seleccion = 'P1';         // the point of the edit box: 'P0', 'P1' or a vertex index

// The view.
let escala = 1;               // screen pixels per canvas pixel
let escalaTexto = 1;          // the text scale ("Texto 2×"): the panel's text, the strip and the core's labels, 1 or 2
let despX = 0, despY = 0;     // canvas point at the view's top-left (canvas px)
// Whether the view follows the case: fitted to it ("Encuadrar") when a case
// opens and whenever the canvas changes size, until a zoom or a pan of the
// user's (or a link's view) fixes it; "Encuadrar" makes it follow again.
let vistaEncuadrada = true;
let encuadrePendiente = false; // the canvas changed size under a drag: fit once it ends
let arrastre = null;          // the drag in progress
let pendiente = false;        // a redraw is asked for
let ultimoDibujo = null;      // ms of the last redraw's parts
let claveTira = '';           // the case, step and width the strip shows

// Practice and "Todos los pasos".
let practicando = false;      // "Practicar" is on
let correccionVista = null;   // { texto, bien } of the last answer, shown until the step changes
let pistaVista = '';          // the hint asked for, shown until the next answer or step
let exportando = false;       // "Todos los pasos" is making its slides

// The page's elements the scripts draw on.
const $ = (id) => document.getElementById(id);
const vista = $('lienzo');
const ctx = vista.getContext('2d');             // the canvas as the program draws it
const capa = $('anotaciones');
const actx = capa.getContext('2d');             // the annotations over it
const tira = $('tira');                         // the strip of the parameter t (SVG)

// ---------------------------------------------------------------------------
// The core

// Binds the core's functions, its records' addresses and fields, and fills
// what comes from it: the palette, the exercises' families, the legend.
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
      cargaEjercicio: M.cwrap('web_carga_ejercicio', 'number', ['string']),
      encuadre: M.cwrap('web_encuadre', 'number', ['number', 'number', 'number']),
      centroCaso: M.cwrap('web_centro_caso', 'number', []),
      dibujaVista: M.cwrap('web_dibuja_vista', 'number',
                           ['number', 'number', 'number', 'number', 'number', 'number', 'number', 'number', 'number']),
      ponEscalaTexto: M.cwrap('web_pon_escala_texto', null, ['number']),
      paleta: M.cwrap('web_paleta', 'number', [])(),
      vistaRGBA: M.cwrap('web_vista_rgba', 'number', []),
      campo: campo,
      MAX_VERTICES: campo('MAX_VERTICES'),
      // The lesson's decisions of an edge (web_decision_paso).
      decision: { entra: campo('PASO_ENTRA'), sale: campo('PASO_SALE') },
      lineasPseudocodigo: campo('LINEAS_PSEUDOCODIGO'),
      off: {}
   };
   for (const n of ['Poligono.x', 'Poligono.y', 'Poligono.num_vertices',
                    'AnalisisConvexo.convexo', 'AnalisisConvexo.motivo',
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
   llenaPaleta(M, colorTinta);
   if (!M.cwrap('web_prepara_vista', 'number', [])()) throw new Error('el núcleo no pudo preparar la vista');
   llenaFamilias(M);
   llenaLeyenda(M, colorTinta);
}

// ---------------------------------------------------------------------------
// Start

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
   fijaVista: (e, x, y) => { ponVista(e, x, y); dibuja(); },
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

// Once the module is there: the core bound, the controls wired, the first
// sample (or the case of the address) opened and drawn.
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
   // The fragment the user went to is the event's: the page's own address
   // update (pideEnlace, a quarter of a second after an edit) may have
   // rewritten location.hash in between, and the new link must not be lost.
   window.addEventListener('hashchange', (e) => {
      const hash = new URL(e.newURL).hash;
      if (hash !== '#' + fragmentoActual()) abreEnlace(hash);
   });
   actualiza();
   dibuja();
   performance.mark('volunt2-usable');
   window.volunt2.tiempoCarga = performance.now() - inicioCarga;
   window.volunt2.usable = performance.now();
   window.volunt2.listo = true;
   document.body.dataset.listo = '1';
});
