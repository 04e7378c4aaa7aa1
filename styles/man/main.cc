/*
 * Starts the man program; the static poem outlives the style that refers to it.
 */
#include "shell/program.h"
#include "styles/man/man_poem.h"

int main() {
  static man::ManPoem poem;
  return verse::main_program(man::man_style(poem), man::words());
}
