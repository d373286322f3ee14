// Stand-in for emscripten's header, so that the page's C API
// (app/web/nucleo_web.cpp) builds natively for the fuzz target "web" and its
// replay: the only name it uses from there marks exported functions, which a
// native build keeps anyway.
#ifndef TESTS_FUZZ_SUSTITUTO_EMSCRIPTEN_H
#define TESTS_FUZZ_SUSTITUTO_EMSCRIPTEN_H

#define EMSCRIPTEN_KEEPALIVE

#endif
