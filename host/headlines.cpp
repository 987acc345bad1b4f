/*
 * Holds the two report title lines, both empty at program start.
 */
#include "host/headlines.h"

char headline1[kHeadlineSize];
char headline2[kHeadlineSize];
