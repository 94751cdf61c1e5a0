// Kostrel: random sparse positions for five board games, thrown with dice.
#include "main/main_program.h"
#include "screen/screen.h"

int main() { run_program(main_module); }
