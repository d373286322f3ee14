// Entry point of every unit-test executable: Allegro without a display,
// 8-bit colour and the working 3-3-2 palette with entry 0 black, as the
// program has it once it is running.
#include <gtest/gtest.h>
#include "tests/unit/apoyo.h"

int main(int argc, char **argv)
{
   ::testing::InitGoogleTest(&argc, argv);
   prepara_allegro_sin_pantalla();
   return RUN_ALL_TESTS();
}
