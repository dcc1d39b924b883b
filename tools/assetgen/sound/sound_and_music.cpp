#include "tools/assetgen/registry.h"

namespace assetgen {

void addSoundAndMusic(Jobs&, const Inputs&) {}

}  // namespace assetgen
