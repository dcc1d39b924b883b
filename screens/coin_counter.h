#pragma once
/// What an overlay may ask of the screen below it about the coin balance. The world map and the
/// garage implement it; the coin-offer overlay calls it from its hide (before the change), with
/// the parent scene it is given.

namespace screens {

struct CoinCounterScreen {
    virtual ~CoinCounterScreen() = default;
    /// Shows the current balance on the screen's coin counter, with its pop-in.
    virtual void actualizamonedas() = 0;
};

}  // namespace screens
