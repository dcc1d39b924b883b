#include "tools/assetgen/registry.h"

namespace assetgen {

void addWorldArt(Jobs&, const Inputs&) {}

}  // namespace assetgen
