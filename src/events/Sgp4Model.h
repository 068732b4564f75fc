#pragma once
// SGP4/SDP4 behind the orbit model interface, seen from an observer on the WGS-84 ellipsoid:
// the propagation, frames and pass search of tav-list's precise outputs and tav-track alike.

#include "model/OrbitModel.h"

namespace tav {

const OrbitModelKind& Sgp4ModelKind();

}  // namespace tav
