#include "tools/assetgen/registry.h"

namespace assetgen {

void addEmittersAndFont(Jobs&, const Inputs&) {}

}  // namespace assetgen
