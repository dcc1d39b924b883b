#include "startup/globals.h"

namespace startup {

void Globals::adopt(TablaSettingsRecord record) {
    // Assigning in place keeps the list references pointing at the record's own lists.
    TablaSettings = std::move(record);
    soundOn = TablaSettings.soundOn;
    musiOn = TablaSettings.musiOn;
    numMonedas = TablaSettings.numMonedas;
    Ncoche = TablaSettings.Ncoche;
    MuestraFacebook = TablaSettings.MuestraFacebook;
    MuestraTienda = TablaSettings.MuestraTienda;
    MuestraRateit = TablaSettings.MuestraRateit;
    conAnuncios = TablaSettings.conAnuncios;
    mundo = 1;
}

}  // namespace startup
