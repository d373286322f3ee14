// The checked writer Allegro's savers write through: a PACKFILE onto a
// descriptor (the temporary of gui/guardado) that keeps the first error of
// any of its writes, where pack_fclose and save_pcx keep none. Kept out of
// guardado so that what only writes text needs no Allegro.
#ifndef GUI_ESCRITOR_H
#define GUI_ESCRITOR_H

#include <allegro.h>
#include "gui/guardado.h"

// A PACKFILE that writes onto the descriptor `fd` and keeps the first error
// of any of its writes; Allegro's savers (save_pcx_pf) write through it.
// Close it with GUI_cierra_escritor, never with pack_fclose alone. NULL
// without memory (then `fd` is left open).
PACKFILE *GUI_abre_escritor(int fd);

// Flushes what the writer holds, fsync()s and closes the descriptor, and
// frees the PACKFILE. 1 when every write, the fsync and the close
// succeeded; 0 otherwise, with errno the first failure's (EIO for a write
// that took fewer bytes and gave no reason).
int GUI_cierra_escritor(PACKFILE *escritor);

#endif
