// File lister: files matching a wildcard pattern, with their sizes.
#ifndef GUI_FICHEROS_H
#define GUI_FICHEROS_H

#include <cstddef>
#include <cstdint>

struct Ficha {
   char nombre[260];
   uint32_t tamano;
};

extern Ficha *GUI_fichas;        // list of the last GUI_lista_ficheros
extern uint32_t GUI_num_fichas;  // records in that list

// Number of files matching `patron` (wildcard in its last component, see
// gui/busqueda.h); directories are not counted, hidden files are.
int GUI_cuenta_ficheros(const char *patron);

// New list of the files matching `patron`, in the order the directory gives
// them, left in GUI_fichas / GUI_num_fichas; the list is the caller's (free).
// No match, or no memory for the list: GUI_fichas NULL and GUI_num_fichas 0.
void GUI_lista_ficheros(const char *patron);

// Size of a file as a record holds it: sizes past 4 GiB - 1 read 4 GiB - 1.
uint32_t GUI_tamano_ficha(uint64_t tamano);

// Bytes of a list of n records; 0 for n = 0 or when it would overflow.
size_t GUI_bytes_lista(uint64_t n);

#endif
