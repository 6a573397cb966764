/*
 * Hands the command line and RODEZE's description to the shared family_main.
 */
#include "family/rodeze/help_viewer.h"

int main(int argc, char** argv) { return tolvek::family::family_main(argc, argv, tolvek::family::RODEZE); }
