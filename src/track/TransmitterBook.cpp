/*
 * Keeps the radio channels of each satellite, which of them is in use and how far the operator has
 * tuned from its middle. The constructor fills the channels from the transmitter list and the
 * command line's frequencies; Next, AddTuneHz and ResetTune change the choice and the tuning by
 * catalog number. Describe then writes the Doppler-corrected result into a SatelliteNow, whose
 * range rate must already be set. Indexes in chosen refer to the vector that Channels returns, so
 * both must keep the same order.
 */
#include "track/TransmitterBook.h"

#include <algorithm>
#include <cstdlib>

#include "companion/TransmitterChoice.h"
#include "model/Doppler.h"

namespace tav {

namespace {

// Channels returns a reference, so the case of no channels needs an empty vector that outlives the
// call.
const std::vector<Channel> kNone;

// The middle of a band (or its one frequency) in MHz.
std::optional<double> MiddleMHz(const std::optional<double>& low,
                                const std::optional<double>& high) {
    if (!low) return std::nullopt;
    // A band from 145900000 to 146000000 Hz gives 145.95 MHz; a missing high end means a single
    // frequency.
    return (high ? (*low + *high) / 2.0 : *low) / 1e6;
}

double HalfWidthHz(const std::optional<double>& low, const std::optional<double>& high) {
    // A single frequency has no width, and AddTuneHz then holds its tuning at 0.
    return low && high ? (*high - *low) / 2.0 : 0.0;
}

Channel ChannelOf(const Transmitter& t) {
    Channel c;
    c.description = t.description;
    c.mode = t.mode;
    c.uplinkMode = t.uplinkMode;
    c.downlinkMHz = MiddleMHz(t.downlinkLowHz, t.downlinkHighHz);
    c.uplinkMHz = MiddleMHz(t.uplinkLowHz, t.uplinkHighHz);
    // The tuning range follows the downlink's band; the uplink's counts only when there is no
    // downlink.
    c.halfWidthHz = t.downlinkLowHz ? HalfWidthHz(t.downlinkLowHz, t.downlinkHighHz)
                                    : HalfWidthHz(t.uplinkLowHz, t.uplinkHighHz);
    c.inverting = t.invert;
    c.toneHz = CtcssToneHz(t.description);
    return c;
}

}  // namespace

// Text that does not start with a number, the empty string included, gives 0.
long CatalogOf(const SatelliteNow& s) { return std::strtol(s.catalog.c_str(), nullptr, 10); }

TransmitterBook::TransmitterBook(const std::vector<Transmitter>& list, const Frequencies& manual,
                                 bool override, std::optional<double> toneHz) {
    if (manual.downlinkMHz || manual.uplinkMHz) {
        Channel c;
        c.description = "--downlink/--uplink";
        c.downlinkMHz = manual.downlinkMHz;
        c.uplinkMHz = manual.uplinkMHz;
        c.inverting = manual.inverting;
        // Tuning across a passband the command line does not give: a linear
        // transponder's are rarely wider than this.
        if (manual.downlinkMHz && manual.uplinkMHz) c.halfWidthHz = 50e3;
        manualOnly.push_back(c);
    }
    // The override drops the list only when manual frequencies exist. Without it they serve just
    // the satellites that have no live transmitter in the list.
    if (!(override && !manualOnly.empty())) {
        for (const Transmitter& t : list) {
            if (t.Live()) channels[t.catalogNumber].push_back(ChannelOf(t));
        }
        // The first live downlink is in use until the operator picks another.
        for (const auto& [catalog, all] : channels) {
            const Transmitter* first = ChooseDownlink(list, catalog);
            int index = 0;
            for (const Transmitter& t : list) {
                // Finds the chosen transmitter by address and counts the live ones of the same
                // satellite before it, as only those became channels. If a live, a dead and a live
                // one are listed and the third is chosen, the index is 1.
                if (&t == first) break;
                if (t.catalogNumber == catalog && t.Live()) ++index;
            }
            chosen[catalog] = first ? index : 0;
        }
    }
    // A given tone replaces the one read from each description, for listed and manual channels
    // alike.
    if (toneHz) {
        for (auto& [catalog, all] : channels)
            for (Channel& c : all) c.toneHz = toneHz;
        for (Channel& c : manualOnly) c.toneHz = toneHz;
    }
}

const std::vector<Channel>& TransmitterBook::Channels(long catalog) const {
    const auto found = channels.find(catalog);
    if (found != channels.end()) return found->second;
    return manualOnly.empty() ? kNone : manualOnly;
}

int TransmitterBook::Chosen(long catalog) const {
    if (Channels(catalog).empty()) return -1;
    const auto found = chosen.find(catalog);
    // Satellites on the manual channel have no entry until Next is called, and so use index 0.
    return found == chosen.end() ? 0 : found->second;
}

const Channel* TransmitterBook::ChosenChannel(long catalog) const {
    const int index = Chosen(catalog);
    return index < 0 ? nullptr : &Channels(catalog)[static_cast<std::size_t>(index)];
}

void TransmitterBook::Next(long catalog) {
    const int count = static_cast<int>(Channels(catalog).size());
    if (count == 0) return;
    // Wraps round: with three channels, index 2 is followed by 0.
    chosen[catalog] = (Chosen(catalog) + 1) % count;
    // A new transmitter starts in the middle of its passband.
    tune.erase(catalog);
}

double TransmitterBook::TuneHz(long catalog) const {
    const auto found = tune.find(catalog);
    return found == tune.end() ? 0.0 : found->second;
}

void TransmitterBook::AddTuneHz(long catalog, double hz) {
    const Channel* c = ChosenChannel(catalog);
    if (!c) return;
    // The sum is held within the passband: with a half width of 15000 Hz, 14000 plus 5000 stops at
    // 15000.
    tune[catalog] = std::clamp(TuneHz(catalog) + hz, -c->halfWidthHz, c->halfWidthHz);
}

void TransmitterBook::ResetTune(long catalog) { tune.erase(catalog); }

void TransmitterBook::Describe(SatelliteNow& s) const {
    const long catalog = CatalogOf(s);
    const std::vector<Channel>& all = Channels(catalog);
    const int in = Chosen(catalog);
    // Whatever SatelliteAt stored is dropped first, so a satellite without channels ends with no
    // frequencies.
    s.transmitters.clear();
    s.downlinkMHz.reset();
    s.uplinkMHz.reset();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Channel& c = all[i];
        const bool isChosen = static_cast<int>(i) == in;
        // Tuning applies to the channel in use alone and is added before the Doppler correction;
        // the others show their middle.
        const double tuneMHz = isChosen ? TuneHz(catalog) / 1e6 : 0.0;
        TransmitterNow now{c.description, c.mode, std::nullopt, std::nullopt, isChosen};
        if (c.downlinkMHz)
            now.downlinkMHz = DopplerShiftedMHz(*c.downlinkMHz + tuneMHz, s.look.rangeRateKmS);
        if (c.uplinkMHz)
            now.uplinkMHz = UplinkShiftedMHz(*c.uplinkMHz + (c.inverting ? -tuneMHz : tuneMHz),
                                             s.look.rangeRateKmS);
        if (isChosen) {
            s.downlinkMHz = now.downlinkMHz;
            s.uplinkMHz = now.uplinkMHz;
        }
        s.transmitters.push_back(now);
    }
}

}  // namespace tav
