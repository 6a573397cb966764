/*
 * Starts the keystroke index as a program, through the family's common entry.
 */
#include "family/riduzo/keystroke_index.h"

int main(int argc, char** argv) { return tolvek::family::family_main(argc, argv, tolvek::family::RIDUZO); }
