// Cadena: fixed-capacity string of up to 99 characters, passed by value.
#ifndef GUI_CADENA_H
#define GUI_CADENA_H

#include <cstdint>

struct Cadena {
   char texto[100];     // characters, then a NUL
   uint8_t cursor;      // always 0
   uint8_t longitud;    // characters before the NUL
};

Cadena cadena_vacia();
Cadena cadena_de_texto(const char *s);
Cadena cadena_copia(Cadena c);
int cadena_igual(Cadena a, Cadena b);
Cadena cadena_anade(Cadena c, char ch);
Cadena cadena_borra_ultimo(Cadena c);
Cadena cadena_de_entero(int32_t n);

#endif
