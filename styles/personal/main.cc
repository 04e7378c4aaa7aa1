/*
 * Hands the shell one poem that lives until the program ends.
 */
#include "shell/program.h"
#include "styles/personal/personal_poem.h"

int main() {
  static personal::PersonalPoem poem;
  return verse::main_program(personal::personal_style(poem), personal::words());
}
