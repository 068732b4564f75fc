#pragma once
// A pass cut by the edge of a search window, made whole: its own AOS and LOS are
// found by searching on beyond the window as far as the pass goes, up to a reach,
// and its TCA and highest elevation are those of the whole pass.

#include <functional>
#include <memory>

#include "model/PassTypes.h"

namespace tav {

// How far before and after the window a pass up at its edge is followed. A
// Molniya orbit stays up for most of a day; what is up for longer (a
// geostationary satellite) is reported with noAos or noLos.
inline constexpr double kWholePassReachDays = 2.0;
// What the looks beyond a window may cost together: two reaches at the searches' own rate of
// 200,000 evaluations a day. An absurd set that spends it gets noAos or noLos instead of
// holding the run.
inline constexpr double kWholePassEvaluations = 200000.0 * 2.0 * kWholePassReachDays;

// A fresh search of the same set over another window, its passes cut by that window.
using WindowSearch = std::function<std::unique_ptr<PassSource>(double startUtc, double endUtc)>;

// The passes of search(startUtc, endUtc), each made whole; a gate is asked about a
// pass up at the window's start by its own AOS.
std::unique_ptr<PassSource> MakeWholePassSource(const WindowSearch& search, double startUtc,
                                                double endUtc);

}  // namespace tav
