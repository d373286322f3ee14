// volunt2: entry point. The program looks at no command-line argument.
#include "app/arranque.h"

int main()
{
   ejecuta_programa();
}
