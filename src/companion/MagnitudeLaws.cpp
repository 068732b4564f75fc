/*
 * Builds a magnitude function per element set in two steps: the catalogue lookup happens once, and
 * the function returned then needs only positions.
 */
#include "companion/MagnitudeLaws.h"

#include <string>

#include "companion/MagnitudeLaw.h"
#include "elements/CatalogNumber.h"

namespace tav {

MagnitudeLawOf MagnitudeLawsOf(std::shared_ptr<const MagnitudeTable> table) {
    // The lambda shares ownership of the table, which must not be null. The inner function copies
    // the standard magnitude and does not need the table.
    return [table = std::move(table)](const ElementSet& set) -> MagnitudeAt {
        const std::string digits = CatalogNumberFromText(set.catalogNumber);
        // Nine digits fit even a 32-bit long, so stol cannot overflow.
        if (digits.empty() || digits.size() > 9) return {};
        const std::optional<double> standard = table->Of(std::stol(digits));
        if (!standard) return {};
        return [m0 = *standard](const InertialVector& satellite, const InertialVector& observer,
                                const InertialVector& sun) {
            return VisualMagnitude(m0, Length(satellite - observer),
                                   PhaseAngleDeg(satellite, observer, sun));
        };
    };
}

}  // namespace tav
