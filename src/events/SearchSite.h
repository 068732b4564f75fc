#pragma once
// Where the precise search stands and which orbit model it asks.

#include "core/Qth.h"

namespace tav {

// The orbit model of the precise outputs: SGP4/SDP4, or the listing's own.
enum class PassModel { Sgp4, Tav };

struct SearchSite {
    // A site given as a bare location asks the listing model, as every search did before
    // SGP4 came.
    SearchSite(const Qth& where) : qth(where) {}  // NOLINT(google-explicit-constructor)
    SearchSite(const Qth& where, PassModel which, double heightM)
        : qth(where), model(which), altitudeM(heightM) {}

    Qth qth;
    PassModel model = PassModel::Tav;
    double altitudeM = 0.0;  // above the WGS-84 ellipsoid: SGP4 only
};

}  // namespace tav
