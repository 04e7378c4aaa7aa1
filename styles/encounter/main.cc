/*
 * Runs the shared verse shell with the encounter style and words.
 */
#include "shell/program.h"
#include "styles/encounter/encounter_poem.h"

int main() {
  static encounter::EncounterPoem poem;
  return verse::main_program(encounter::encounter_style(poem), encounter::words());
}
