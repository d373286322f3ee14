// File lister: files matching a wildcard pattern, with their sizes.
#ifndef GUI_FICHEROS_H
#define GUI_FICHEROS_H

#include <cstdint>

struct Ficha {
   char nombre[260];
   uint32_t tamano;
};

extern Ficha *GUI_fichas;        // list of the last GUI_lista_ficheros
extern uint32_t GUI_num_fichas;  // records in that list

int GUI_cuenta_ficheros(const char *patron);
void GUI_lista_ficheros(const char *patron);

#endif
