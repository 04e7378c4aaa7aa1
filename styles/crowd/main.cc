/*
 * Starts the shell with one static crowd poem and its word table.
 */
#include "shell/program.h"
#include "styles/crowd/crowd_poem.h"

int main() {
  static crowd::CrowdPoem poem;
  return verse::main_program(crowd::crowd_style(poem), crowd::words());
}
