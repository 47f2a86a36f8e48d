#include "core/TextFontsStandIn.h"

std::string TextFontsStandIn::fontHindi = "KrutiDev010";
std::string TextFontsStandIn::fontEnglish = "DejaVuSans";
