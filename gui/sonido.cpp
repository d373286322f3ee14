// PC-speaker stand-in: the terminal bell (see sonido.h).
#include "gui/sonido.h"

#include <unistd.h>   // Required for: isatty(), write()

static int sonando = 0;   // a tone has been started and not stopped

void sound(int freq)
{
   if (freq <= 0) {
      sonando = 0;
      return;
   }
   if (sonando) return;   // a tone already on keeps sounding: no second bell
   sonando = 1;
   int fd = isatty(STDERR_FILENO) ? STDERR_FILENO : isatty(STDOUT_FILENO) ? STDOUT_FILENO : -1;
   if (fd >= 0) {
      // Straight to the descriptor: stdout's buffer must keep only the program's text.
      ssize_t escrito = write(fd, "\a", 1);
      (void)escrito;
   }
}
