#pragma once
/// The game's shared state, under the names every screen uses. The record's lists are shared
/// with their globals (one and the same vector); the single values are copies that their writers
/// store back before saving.

#include <vector>

#include "levels/perfil.h"
#include "startup/ad_pacing.h"
#include "startup/saved_record.h"

namespace startup {

struct Globals {
    TablaSettingsRecord TablaSettings = TablaSettingsRecord::defaults();
    TablaRateRecord TablaRate;

    // Shared with the record.
    std::vector<int>& mundos = TablaSettings.mundos;
    std::vector<int>& niveles = TablaSettings.niveles;
    std::vector<int>& CochesComprados = TablaSettings.coches;
    std::vector<double>& BestTime = TablaSettings.BestTime;
    std::vector<int>& motores = TablaSettings.motores;
    std::vector<int>& suspensiones = TablaSettings.suspensiones;
    std::vector<int>& tires = TablaSettings.tires;
    std::vector<double>& CocheHUE = TablaSettings.CocheHUE;

    // Copied from the record.
    bool soundOn = true;
    bool musiOn = true;
    double numMonedas = 0;
    int Ncoche = 1;
    bool MuestraFacebook = true;
    bool MuestraTienda = false;
    bool MuestraRateit = false;
    bool conAnuncios = true;

    int mundo = 1;
    int nivel = 0;          ///< unset until the world map sets it
    levels::perfil perfil;  ///< the profile generator's latest profile
    bool modoDIOS = false;
    bool isAndroid = false;

    double ANCHO = 1136, ALTO = 640, ANCHOt = 1136, ALTOt = 640, LEFT = 0, RIGHT = 1136;

    AdPacing pacing;

    Globals() = default;
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    /// Takes a loaded record: the lists become the record's, the single values are copied.
    void adopt(TablaSettingsRecord record);
};

}  // namespace startup
