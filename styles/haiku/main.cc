/*
 * Starts the haiku program with its style, one static poem and its word table.
 */
#include "shell/program.h"
#include "styles/haiku/haiku_poem.h"

int main() {
  static haiku::Haiku poem;
  return verse::main_program(haiku::haiku_style(poem), haiku::words());
}
