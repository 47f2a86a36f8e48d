#pragma once
// The localised texts the catalogue shows (card and chest names, card-info labels and words), read
// from the text table by field name. A name the table lacks reads as its words ("Air_And_Ground" ->
// "Air And Ground"), so a missing entry never shows as empty.
#include <string>

class CatalogueTexts {
public:
    static std::string Text(const std::string& field);
};
