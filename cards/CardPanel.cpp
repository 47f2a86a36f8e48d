/*
 * Builds the holder by moving its by-value arguments into the members.
 */
#include "cards/CardPanel.h"

#include <utility>

CardPanel::CardPanel(std::string name, std::string backImage, std::shared_ptr<Card> card)
    : name(std::move(name)), backImage(std::move(backImage)), card(std::move(card)) {}
