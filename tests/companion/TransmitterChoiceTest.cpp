// Choosing a satellite's downlink, reading its tone, and the radio mode for
// its transmitter's mode.

#include <gtest/gtest.h>

#include <string>

#include "companion/TransmitterChoice.h"
#include "companion/Transmitters.h"

namespace tav {
namespace {

const std::string kFixture = std::string(TAV_TEST_DATA_DIR) + "/transmitters.json";

TEST(TransmitterChoice, FirstLiveDownlinkOrTheOneTheModeNames) {
    const TransmitterList list = ReadTransmitterFile(kFixture);
    ASSERT_EQ(list.problem, "");
    // Turns a null result into a printable text, so a wrong choice shows up as a failed comparison
    // instead of a crash.
    const auto description = [&](long catalog, std::string_view mode) -> std::string {
        const Transmitter* t = ChooseDownlink(list.transmitters, catalog, mode);
        return t ? t->description : "(none)";
    };
    EXPECT_EQ(description(7530, ""), "Mode B linear transponder, inverting");
    // The mode is matched without regard to letter case, and it passes over the transponder that
    // an empty mode picks first.
    EXPECT_EQ(description(7530, "cw"), "Mode B beacon");
    EXPECT_EQ(description(25544, ""), "APRS digipeater");
    EXPECT_EQ(description(25544, "FM"), "FM voice");
    EXPECT_EQ(description(28375, ""), "(none)");  // its only transmitter is dead
    // This satellite does have an FM downlink, but a mode that none of its transmitters offers
    // gives nothing rather than falling back to another.
    EXPECT_EQ(description(27607, "USB"), "(none)");
    EXPECT_EQ(description(99999, ""), "(none)");

    // An uplink alone is nothing to listen on.
    const TransmitterList uplinkOnly =
        ParseTransmitters(R"([{"norad_cat_id":5,"uplink_low":145900000}])");
    EXPECT_EQ(ChooseDownlink(uplinkOnly.transmitters, 5), nullptr);
}

TEST(TransmitterChoice, ToneFromTheDescription) {
    // A number counts as a tone when Hz follows it or CTCSS precedes it, in either letter case.
    // The refused rows mark the limits: the unit must end as a word, 30 is not accepted even after
    // CTCSS, and 1167 must not be read as 67 from its tail.
    const struct {
        const char* description;
        double tone;  // 0: none
    } cases[] = {
        {"Mode V/U FM repeater, uplink needs 67.0 Hz CTCSS", 67.0},
        {"FM, 67 Hz tone", 67.0},
        {"FM 67.0Hz", 67.0},
        {"FM repeater CTCSS 67", 67.0},
        {"ctcss: 88.5", 88.5},
        {"CTCSS 141.3Hz access", 141.3},
        {"Tone 254.1 hz", 254.1},
        {"FM voice", 0},
        {"AFSK 1200 Hz", 0},          // an audio tone, not a CTCSS one
        {"Downlink 436.795 MHz", 0},  // MHz is no Hz
        {"67 Hzx", 0},
        {"CTCSS", 0},
        {"CTCSS 30", 0},
        {"1167 Hz", 0},
    };
    for (const auto& c : cases) {
        const std::optional<double> tone = CtcssToneHz(c.description);
        if (c.tone == 0) {
            EXPECT_FALSE(tone) << c.description;
        } else {
            // Stops the test before the next line dereferences an empty optional.
            ASSERT_TRUE(tone) << c.description;
            EXPECT_DOUBLE_EQ(*tone, c.tone) << c.description;
        }
    }
}

TEST(TransmitterChoice, NearestRadioMode) {
    // A data rate may follow the keying name, as in GMSK9600 or AFSK1k2, but other trailing
    // letters do not match, so FMX gives None. Frequency-keyed modes go to FM and phase-keyed ones
    // to USB.
    const struct {
        const char* mode;
        RadioMode radio;
    } cases[] = {
        {"FM", RadioMode::FM},      {"fm", RadioMode::FM},       {"NFM", RadioMode::FM},
        {"USB", RadioMode::USB},    {"SSB", RadioMode::USB},     {"LSB", RadioMode::LSB},
        {"CW", RadioMode::CW},      {"AM", RadioMode::AM},       {"AFSK", RadioMode::FM},
        {"AFSK1k2", RadioMode::FM}, {"GMSK9600", RadioMode::FM}, {"FSK", RadioMode::FM},
        {"SSTV", RadioMode::FM},    {"APRS", RadioMode::FM},     {"BPSK1200", RadioMode::USB},
        {"QPSK", RadioMode::USB},   {"LoRa", RadioMode::None},   {"DSTAR", RadioMode::None},
        {"", RadioMode::None},      {"FMX", RadioMode::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RadioModeFor(c.mode), c.radio) << c.mode;
    }
    EXPECT_EQ(RadioModeName(RadioModeFor("GMSK")), "FM");
    // None has an empty name, so a caller can test the text for a usable mode.
    EXPECT_EQ(RadioModeName(RadioMode::None), "");
}

}  // namespace
}  // namespace tav
