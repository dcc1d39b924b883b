/*
 * Converts a race result to scene parameters and back; both directions must use the same four
 * keys.
 */
#include "startup/finish_params.h"

namespace startup {

namespace {

// Checks presence and type before reading, because get would throw on a string. A wrong type
// therefore yields 0, just like a missing key.
double number(const engine::SceneParams& p, const char* key) {
    if (!p.contains(key) || !p[key].is_number()) return 0;
    return p[key].get<double>();
}

}  // namespace

engine::SceneParams FinishParams::toParams() const {
    return {{"estado", estado}, {"tiempo", tiempo}, {"distanTot", distanTot}, {"distanCon", distanCon}};
}

FinishParams FinishParams::fromParams(const engine::SceneParams& params) {
    FinishParams f;
    if (!params.is_object()) return f;
    if (params.contains("estado") && params["estado"].is_string())
        f.estado = params["estado"].get<std::string>();
    f.tiempo = number(params, "tiempo");
    f.distanTot = number(params, "distanTot");
    f.distanCon = number(params, "distanCon");
    return f;
}

}  // namespace startup
