#pragma once
// The listing's own orbit model (PropagateSatellite) behind the orbit model interface: the
// observer stands on its sphere of 6378 km at the settings' single-precision location, at no
// height.

#include "model/OrbitModel.h"

namespace tav {

const OrbitModelKind& ListingModelKind();

}  // namespace tav
