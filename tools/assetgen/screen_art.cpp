#include "tools/assetgen/registry.h"

namespace assetgen {

void addScreenArt(Jobs&, const Inputs&) {}

}  // namespace assetgen
