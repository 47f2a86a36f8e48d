#pragma once
// An empty holder kept beside the card model: a card's name, back picture and card. Nothing in the
// game creates one and its drawing operations do nothing; the card screens draw cards themselves.
#include <memory>
#include <string>

class Card;

class CardPanel {
public:
    std::string name;
    std::string backImage;  // a sprite name
    std::shared_ptr<Card> card;

    CardPanel(std::string name, std::string backImage, std::shared_ptr<Card> card);

    void initComponents() {}
    void updateCardsCountAndLevel() {}
    void paintComponent() {}
};
