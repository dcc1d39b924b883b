#pragma once
/// The coin counter at the top left of the world map, the garage and the garage's overlays, and
/// what an overlay may ask of the screen below it about the coin balance.

#include <memory>

namespace engine {
class EmbossedText;
class Group;
}  // namespace engine

namespace startup {
class Game;
}

namespace screens {

struct CoinCounterScreen {
    virtual ~CoinCounterScreen() = default;
    /// Shows the current balance on the screen's coin counter, with its pop-in.
    virtual void actualizamonedas() = 0;
};

/// Inserts the coin icon and the balance `numMonedas` ("%06d", embossed "Coluna" 72) at the top
/// left, shifted by `LEFT`; returns the balance text, named "monedas".
std::shared_ptr<engine::EmbossedText> addCoinCounter(startup::Game& game, engine::Group& into);

/// Sets the counter to the current balance and lets it pop in: from alpha 0 and scale 0.1 back to
/// its look, after 300 ms, over 400 ms, elastic-out.
void popCoinCounter(startup::Game& game, const std::shared_ptr<engine::EmbossedText>& counter);

}  // namespace screens
