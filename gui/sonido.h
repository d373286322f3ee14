// Stand-in for the PC-speaker tone that signals a screen capture. There is
// no speaker to drive here: a tone start rings the terminal bell (BEL) once,
// on the terminal that stderr or stdout is attached to, and nothing sounds
// when neither is a terminal. sound(0) has nothing to stop.
#ifndef GUI_SONIDO_H
#define GUI_SONIDO_H

// freq > 0 starts the "tone" (one bell); 0 stops it.
void sound(int freq);

#endif
