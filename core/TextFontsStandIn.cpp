/*
 * Sets the starting values of two public, mutable font names.
 */
#include "core/TextFontsStandIn.h"

std::string TextFontsStandIn::fontHindi = "HindiLegacy";
std::string TextFontsStandIn::fontEnglish = "DejaVuSans";
